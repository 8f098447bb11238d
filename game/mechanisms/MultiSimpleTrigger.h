#pragma once

#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A one-shot relay: the first time it is enabled on an active object it enables every component
// of `script`, in list order. Enabling it again does nothing more.
class MultiSimpleTrigger : public engine::Behaviour {
    ENGINE_COMPONENT(MultiSimpleTrigger);

public:
    std::vector<engine::Ref<engine::Behaviour>> script;

protected:
    void start() override;
};

}  // namespace game
