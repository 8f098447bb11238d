#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Button;

// What keys and gamepad buttons do besides steering: each action clicks the first live,
// interactable button whose click is bound to one of the action's methods, so the keyboard
// reaches exactly what the on-screen buttons do and only while they are shown. While a modal
// panel is shown (ModalPanel) only the buttons inside the topmost one can be reached.
enum class KeyAction { Menu, Confirm, Switch, Jump };

// The keys that act, as the window reads them and the input script's "key" command names them.
// Alt+Enter is a key of its own here, so that Enter alone never reaches a button with Alt held.
enum class Key { Enter, AltEnter, Escape, Tab, Q, Space, F11 };

class KeyActions {
public:
    // The bound method names an action looks for, in order of preference.
    static const std::vector<std::string>& methodsFor(KeyAction action);
    // The button the action would click now, or null.
    static Button* target(KeyAction action);
    // Clicks the action's target; false when nothing on screen answers it.
    static bool trigger(KeyAction action);

    // A press of the key. Escape closes an open option list, else acts on the topmost modal
    // panel (its cancel button), else opens or closes the in-game menu; Enter does the same with
    // the panel's confirm button and otherwise confirms; Tab and Q hand control over, Space
    // hops, F11 and Alt+Enter ask for full screen. False when nothing answered.
    static bool press(Key key);
    // "Enter", "Alt+Enter", "Escape", "Tab", "Q", "Space", "F11"; nothing for another name.
    static std::optional<Key> keyNamed(std::string_view name);
    static std::string knownKeyNames();
};

}  // namespace engine
