#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Keeps the day-night cycle alive from chapter to chapter, so the time of day runs on; the
// copies in later chapters remove themselves on creation.
class DontDestroyDayCycle : public engine::Behaviour {
    ENGINE_COMPONENT(DontDestroyDayCycle);

public:
    // The copy that is kept alive, or none.
    static engine::Ref<DontDestroyDayCycle> instance;

protected:
    void awake() override;
    void fixedUpdate() override;
};

}  // namespace game
