/*
 * Turns a character's movement values into two damped animator parameters. The animator and the
 * parameter ids are looked up once in awake, so AnimatorValues must come after it; each call then
 * snaps its inputs and passes them on with the elapsed time.
 */
#include "game/characters/AnimatorManager.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace game {

void AnimatorManager::describe(engine::TypeBuilder<AnimatorManager>& t) {
    t.require<engine::Animator>();
}

namespace {

constexpr float kWalkLimit = 0.55f;

}  // namespace

void AnimatorManager::awake() {
    _animator = getComponent<engine::Animator>();
    _horizontal = engine::Animator::parameterId("Horizontal");
    _vertical = engine::Animator::parameterId("Vertical");
}

float AnimatorManager::snap(float value) {
    // The limit itself still counts as walking: 0.55 gives 0.5 and 0.56 gives 1, while -0.3 gives
    // -0.5.
    if (value > kWalkLimit) {
        return 1.0f;
    }
    if (value > 0.0f) {
        return 0.5f;
    }
    if (value < -kWalkLimit) {
        return -1.0f;
    }
    if (value < 0.0f) {
        return -0.5f;
    }
    return 0.0f;
}

void AnimatorManager::AnimatorValues(float horizontal, float vertical) {
    engine::Animator* animator = _animator.get();
    if (animator == nullptr) {
        return;
    }
    const float elapsed = engine::Time::deltaTime();
    animator->setFloat(_horizontal, snap(horizontal), kDampTime, elapsed);
    animator->setFloat(_vertical, snap(vertical), kDampTime, elapsed);
}

}  // namespace game
