#pragma once

#include "engine/animation/Animator.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Feeds a character's animation state machine with its walking values.
class AnimatorManager : public engine::Behaviour {
    ENGINE_COMPONENT(AnimatorManager);

public:
    static constexpr float kDampTime = 0.1f;

    // Snaps both values to the animation's steps and hands them, damped, to "Horizontal" and
    // "Vertical".
    void AnimatorValues(float horizontal, float vertical);

    // The step an animation value settles at: 0, +-0.5 or +-1. Values up to 0.55 in size walk,
    // larger ones run.
    static float snap(float value);

protected:
    void awake() override;

private:
    engine::Ref<engine::Animator> _animator;
    int _horizontal = 0;
    int _vertical = 0;
};

}  // namespace game
