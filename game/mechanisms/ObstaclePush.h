#pragma once

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class MovementController;

// On a character: bumping into a box shoves it away with an impulse, raises the pushing
// animation layer, and plays the box's sound while the character keeps walking. Walking on into
// the box pushes it steadily along the character's facing at half its walking pace, the
// character keeping that pace behind it; left, the box stops where it is.
class ObstaclePush : public engine::Behaviour {
    ENGINE_COMPONENT(ObstaclePush);

public:
    // The animation layer that shows the character pushing.
    static constexpr int kPushingLayer = 1;
    // The share of its walking pace a character keeps while it pushes a box.
    static constexpr float kPushingPace = 0.5f;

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
    // Drives the box while the character under control walks into it; stops it once it is left.
    void pushBox();
    bool walksInto(const engine::GameObject& target) const;
    void stopBox();

    engine::Ref<MovementController> movement_;
    engine::Ref<engine::Rigidbody> drivenBox_;  // the box this character is pushing now
};

}  // namespace game
