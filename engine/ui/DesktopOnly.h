#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

// Keeps its object only on a desktop: on a phone or tablet the object is deactivated when it is
// created (a Quit button, say, where the system closes apps itself).
class DesktopOnly : public Component {
    ENGINE_COMPONENT(DesktopOnly);

protected:
    void awake() override;
};

}  // namespace engine
