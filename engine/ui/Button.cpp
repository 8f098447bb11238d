/*
 * Turns input on a button into its two events. Both event paths check acceptsInput() first and
 * report whether they fired, and the key path goes through one of them.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Button::describe(TypeBuilder<Button>& t) {
    ENGINE_FIELD(t, onClick_);
    ENGINE_FIELD(t, onPressDown_);
    ENGINE_FIELD(t, interactable_);
    ENGINE_FIELD(t, keyAction_);
}

bool Button::click() {
    if (!acceptsInput()) {
        return false;
    }
    // The sound first: the click may take the button (and its canvas) away.
    if (Canvas* canvas = Canvas::of(*gameObject())) {
        canvas->playClick();
    }
    onClick_.invoke();
    return true;
}

bool Button::press() {
    if (!acceptsInput()) {
        return false;
    }
    onPressDown_.invoke();
    return true;
}

bool Button::activate() {
    // An entry without a method does not count, so a button with only such entries is clicked
    // instead.
    for (const PersistentCall& call : onPressDown_.persistentCalls()) {
        if (call.method != nullptr) {
            return press();
        }
    }
    return click();
}

}  // namespace engine
