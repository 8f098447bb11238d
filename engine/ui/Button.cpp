#include "engine/ui/Button.h"

namespace engine {

void Button::describe(TypeBuilder<Button>& t) {
    t.field("onClick", &Button::onClick_)
        .field("onPressDown", &Button::onPressDown_)
        .field("interactable", &Button::interactable_);
}

bool Button::click() {
    if (!acceptsInput()) {
        return false;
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

}  // namespace engine
