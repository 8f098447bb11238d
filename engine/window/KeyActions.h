#pragma once

#include <string>
#include <vector>

namespace engine {

class Button;

// What keys and gamepad buttons do besides steering: each action clicks the first live,
// interactable button whose click is bound to one of the action's methods, so the keyboard
// reaches exactly what the on-screen buttons do and only while they are shown.
enum class KeyAction { Menu, Confirm, Switch, Jump };

class KeyActions {
public:
    // The bound method names an action looks for, in order of preference.
    static const std::vector<std::string>& methodsFor(KeyAction action);
    // The button the action would click now, or null.
    static Button* target(KeyAction action);
    // Clicks the action's target; false when nothing on screen answers it.
    static bool trigger(KeyAction action);
};

}  // namespace engine
