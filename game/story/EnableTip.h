#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

#include "game/story/TutorialTips.h"

namespace game {

// A tip trigger, named by its tip's key: any body entering it opens that tip in the scene's tip
// window (which then switches the trigger off).
class EnableTip : public engine::Behaviour {
    ENGINE_COMPONENT(EnableTip);

public:
    engine::Ref<TutorialTips> _tutorialTips;

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void start() override;
};

}  // namespace game
