#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

#include "game/story/FinalChapterController.h"

namespace game {

// The hub's last trigger: any body entering it asks the hub to begin the final sequence.
class ExecuteLastScene : public engine::Behaviour {
    ENGINE_COMPONENT(ExecuteLastScene);

public:
    engine::Ref<FinalChapterController> finalChapterController;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
