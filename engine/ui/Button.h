#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A pressable interface button. Pointer input and scripts reach it through click() and press().
class Button : public Behaviour {
    ENGINE_COMPONENT(Button);

public:
    UiEvent& onClick() { return onClick_; }
    UiEvent& onPressDown() { return onPressDown_; }
    // The action of the key table that presses this button besides the buttons bound to the
    // action's methods, for a button whose click is wired while the game runs; empty for none.
    const std::string& keyAction() const { return keyAction_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool value) { interactable_ = value; }
    // Whether a press would reach the button now: it is live and interactable.
    bool acceptsInput() const { return interactable_ && isLive(); }

    // A full click (press and release over the button), with its canvas's click sound. Ignored
    // unless acceptsInput().
    bool click();
    // A finger going down on the button. Ignored unless acceptsInput().
    bool press();
    // What a key does to the button: presses one that acts when the finger goes down, clicks
    // any other.
    bool activate();

private:
    UiEvent onClick_;
    UiEvent onPressDown_;
    bool interactable_ = true;
    std::string keyAction_;
};

}  // namespace engine
