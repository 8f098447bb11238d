#pragma once

#include "engine/animation/Animator.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class MovementController;

// On a character: bumping into a box shoves it away with an impulse, raises the pushing
// animation layer, and plays the box's sound while the character keeps walking.
class ObstaclePush : public engine::Behaviour {
    ENGINE_COMPONENT(ObstaclePush);

public:
    // The animation layer that shows the character pushing.
    static constexpr int kPushingLayer = 1;

    float forceMagnitude = 1.0f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> box;

    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;

protected:
    void start() override;
    void fixedUpdate() override;

private:
    bool walking() const;
    void setPushing(float weight);

    engine::Ref<MovementController> movement_;
};

}  // namespace game
