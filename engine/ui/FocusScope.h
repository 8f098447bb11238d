#pragma once

#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace engine {

// A part of the interface whose buttons the arrow keys and a gamepad's D-pad move the focus
// between (a menu's canvas, say), while no modal panel is shown; a ModalPanel is always such a
// part. Placed beside a ModalPanel it only names the panel's first focus. The focus opens on the
// first of defaultFocus that takes input now (the main action), else on the panel's confirm
// button, else on the element highest and leftmost (see FocusNavigator).
class FocusScope : public Behaviour {
    ENGINE_COMPONENT(FocusScope);

public:
    const std::vector<Ref<Button>>& defaultFocus() const { return defaultFocus_; }

private:
    std::vector<Ref<Button>> defaultFocus_;
};

}  // namespace engine
