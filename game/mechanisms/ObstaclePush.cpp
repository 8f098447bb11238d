/*
 * Turns contact with a box into a shove, an animation layer weight and a sound. Entering contact
 * stores the box and applies one impulse; after that the physics step only matches the box's sound
 * to whether the character walks. Leaving contact clears the stored box, which ends that matching.
 */
#include "game/mechanisms/ObstaclePush.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/characters/MovementController.h"

namespace game {

namespace {

constexpr float kNoDirection = 1e-5f;

engine::AudioSource* soundOf(const engine::Ref<engine::GameObject>& box) {
    return box ? box->getComponent<engine::AudioSource>() : nullptr;
}

}  // namespace

void ObstaclePush::describe(engine::TypeBuilder<ObstaclePush>& t) {
    ENGINE_FIELD(t, forceMagnitude);
    ENGINE_FIELD(t, animator);
    ENGINE_FIELD(t, box);
}

void ObstaclePush::start() {
    animator = getComponent<engine::Animator>();
    movement_ = getComponent<MovementController>();
}

bool ObstaclePush::walking() const {
    const MovementController* movement = movement_.get();
    // A non-zero amount of either sign counts as walking; without a MovementController the
    // character counts as standing.
    return movement != nullptr && movement->_movementAmount != 0.0f;
}

void ObstaclePush::setPushing(float weight) {
    if (engine::Animator* a = animator.get(); a != nullptr && a->layerCount() > kPushingLayer) {
        a->setLayerWeight(kPushingLayer, weight);
    }
}

void ObstaclePush::onCollisionEnter(const engine::Collision& collision) {
    if (collision.rigidbody == nullptr || collision.gameObject == nullptr ||
        !collision.gameObject->compareTag("Box")) {
        return;
    }
    box = collision.gameObject;
    setPushing(1.0f);
    const engine::Vector3 self = transform().position();
    engine::Vector3 direction = box->transform().position() - self;
    // Only the horizontal offset counts: (3, 2, 4) becomes (3, 0, 4) with length 5, so the push
    // points along (0.6, 0, 0.8). An offset shorter than kNoDirection gives a zero impulse.
    direction.y = 0.0f;
    direction =
        direction.magnitude() > kNoDirection ? direction.normalized() : engine::Vector3::zero();
    // The impulse acts at the character's position, not at the box's centre, so it can turn the
    // box as well as move it.
    collision.rigidbody->addForceAtPosition(direction * forceMagnitude, self,
                                            engine::ForceMode::Impulse);
    if (engine::AudioSource* sound = soundOf(box)) {
        walking() ? sound->play() : sound->stop();
    }
}

void ObstaclePush::onCollisionExit(const engine::Collision& collision) {
    if (collision.gameObject == nullptr || !collision.gameObject->compareTag("Box")) {
        return;
    }
    setPushing(0.0f);
    if (engine::AudioSource* sound = soundOf(collision.gameObject)) {
        sound->stop();
    }
    box = nullptr;
}

void ObstaclePush::fixedUpdate() {
    engine::AudioSource* sound = soundOf(box);
    if (sound == nullptr) {
        return;
    }
    // Acts only when sound and walking disagree, so a sound that is already playing is not
    // restarted on each step.
    if (!walking() && sound->isPlaying()) {
        sound->stop();
    } else if (walking() && !sound->isPlaying()) {
        sound->play();
    }
}

}  // namespace game
