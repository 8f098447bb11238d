#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace engine {

// A window that takes the keyboard while it is shown (settings, credits, a confirmation, the
// load screen). Enter and Escape act on the topmost such panel only, through its confirm and
// cancel buttons (either may be left out: then that key does nothing there), and the other keys
// reach only buttons inside it, never the ones behind it. The pointer is kept off what lies
// behind by the panel's own backdrop image, as for any interface element.
class ModalPanel : public Behaviour {
    ENGINE_COMPONENT(ModalPanel);

public:
    Button* confirmButton() const { return confirmButton_.get(); }
    Button* cancelButton() const { return cancelButton_.get(); }
    // Whether the button lies inside this panel.
    bool holds(const Button& button) const;

    // The live panel drawn over every other one (canvases by sorting order, then later in the
    // hierarchy on top), or null when none is shown.
    static ModalPanel* topmost();

private:
    Ref<Button> confirmButton_;
    Ref<Button> cancelButton_;
};

}  // namespace engine
