#pragma once

#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// A one-shot relay: the first time it is enabled on an active object it disables every
// component of `script`, then deactivates every object of `objects`, each in list order.
class MultiSimpleTriggerOff : public engine::Behaviour {
    ENGINE_COMPONENT(MultiSimpleTriggerOff);

public:
    std::vector<engine::Ref<engine::Behaviour>> script;
    std::vector<engine::Ref<engine::GameObject>> objects;

protected:
    void start() override;
};

}  // namespace game
