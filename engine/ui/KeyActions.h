#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/KeyTable.h"

namespace engine {

class Button;

// What keys and gamepad buttons do besides steering: an action of the world's KeyTable clicks
// the first live, interactable button whose click is bound to one of the action's methods (or,
// after those, one that names the action as its keyAction), so the keyboard reaches exactly what
// the on-screen buttons do and only while they are shown.
// While a modal panel is shown (ModalPanel) only the buttons inside the topmost one can be
// reached.
class KeyActions {
public:
    // The button the action would click now, or null.
    static Button* target(std::string_view action);
    // Clicks the action's target; false when nothing on screen answers it.
    static bool trigger(std::string_view action);

    // A press of the key. Up and down choose the option above or below in an open option list;
    // the arrow keys move the focus (FocusNavigator) where a menu or window has it. Escape closes
    // an open option list, else acts on the topmost modal panel (its cancel button); Enter does the
    // same, after acting on the focused element, with the panel's confirm button; with no panel
    // shown these and the other keys trigger their action in the table. A gamepad's A and B, when
    // their action finds nothing, press the focused element and go back as Escape. F11 and
    // Alt+Enter ask for full screen. False when nothing answered.
    static bool press(Key key);

    // While a catcher is set (a settings window waiting for the key to bind), every key press
    // goes to it instead, full-screen keys included, and walking keys do not walk.
    using Catcher = std::function<void(Key)>;
    static void catchNextKeys(Catcher catcher);
    static void stopCatching();
    static bool catching();

private:
    static bool act(Key key);
};

}  // namespace engine
