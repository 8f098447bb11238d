#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Carried by some scenes' objects and does nothing; kept so that those scenes load.
class RotateObject : public engine::Behaviour {
    ENGINE_COMPONENT(RotateObject);
};

}  // namespace game
