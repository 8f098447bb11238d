/*
 * Two paths work on the box a character touches. The collision callbacks record it in box, give it
 * one impulse and raise the pushing layer; from then on fixedUpdate drives its velocity directly
 * while the character walks into it. Driving also lowers the character's paceShare, so stopBox has
 * to undo both together, and it runs on every step without a push. The box's sound follows
 * walking, not the push itself.
 */
#include "game/mechanisms/ObstaclePush.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/characters/MovementController.h"

namespace game {

namespace {

// A vector shorter than this is treated as having no direction, which avoids normalising a length
// near zero.
constexpr float kNoDirection = 1e-5f;
// A box counts as walked into while it lies within 45 degrees of the character's facing.
constexpr float kAheadCosine = 0.7f;

// Drops the height so that only the heading counts. The zero vector returned for a missing
// direction gives a dot product of 0 in walksInto, so it never counts as ahead.
engine::Vector3 flat(engine::Vector3 v) {
    v.y = 0.0f;
    return v.magnitude() > kNoDirection ? v.normalized() : engine::Vector3::zero();
}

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
    return movement != nullptr && movement->_movementAmount != 0.0f;
}

// The pushing layer has index 1, so an animator with a single layer is left alone.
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
    direction.y = 0.0f;
    direction =
        direction.magnitude() > kNoDirection ? direction.normalized() : engine::Vector3::zero();
    // The direction is level, so the shove never lifts the box or presses it down. Standing
    // exactly above or below its middle gives a zero direction and no shove.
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
    // With box empty, the next pushBox finds no body and stopBox halts the box and restores the
    // character's pace.
    box = nullptr;
}

void ObstaclePush::fixedUpdate() {
    pushBox();
    engine::AudioSource* sound = soundOf(box);
    if (sound == nullptr) {
        return;
    }
    // The sound is touched only when it disagrees with walking, so a playing sound is not started
    // afresh on each step.
    if (!walking() && sound->isPlaying()) {
        sound->stop();
    } else if (walking() && !sound->isPlaying()) {
        sound->play();
    }
}

// The shove alone moves a box a hand's breadth, and a character walking on at full pace would
// slide round it; so while it walks into the box, both go at the pushing pace along its facing.
void ObstaclePush::pushBox() {
    MovementController* movement = movement_.get();
    // The tag is tested again here because it can change while the two still touch; a box that is
    // no longer tagged stops being driven.
    engine::Rigidbody* body =
        box && box->compareTag("Box") ? box->getComponent<engine::Rigidbody>() : nullptr;
    const bool pushing = movement != nullptr && movement->isLive() && walking() &&
                         body != nullptr && walksInto(*box);
    if (!pushing) {
        stopBox();
        return;
    }
    // Going straight from one box to another, the old one is halted before its reference is
    // overwritten. stopBox also resets paceShare to 1, so this must come before the pushing pace
    // is set.
    if (drivenBox_ && drivenBox_.get() != body) {
        stopBox();
    }
    drivenBox_ = body;
    movement->paceShare = kPushingPace;
    // Input is capped at 1 so that a diagonal is not faster: with moveSpeed 4, an input of length
    // 1.4 gives 1 * 4 * 0.5 = 2, and one of 0.5 gives 1.
    const float pace =
        std::min(movement->input().magnitude(), 1.0f) * movement->moveSpeed * kPushingPace;
    engine::Vector3 velocity = flat(transform().forward()) * pace;
    velocity.y = body->velocity().y;  // it still falls off an edge
    body->setVelocity(velocity);
    body->setAngularVelocity(engine::Vector3::zero());
}

// Towards the nearest point of the box, so a push against a face counts however far off its
// middle the character stands, and a glance at a corner does not.
bool ObstaclePush::walksInto(const engine::GameObject& target) const {
    const engine::Transform& pose = target.transform();
    engine::Vector3 nearest = pose.position();
    if (const auto* shape = target.getComponent<engine::BoxCollider>()) {
        const engine::Vector3 half = shape->size() * 0.5f;
        // Clamping in the box's own space makes this hold for a turned or scaled box. With half
        // size 1 about a centre of 0, a character at (0.6, 0, -3) gets the nearest point (0.6, 0,
        // -1), which is straight ahead of it.
        const engine::Vector3 local = pose.inverseTransformPoint(transform().position());
        nearest = pose.transformPoint(
            {std::clamp(local.x, shape->center().x - half.x, shape->center().x + half.x),
             std::clamp(local.y, shape->center().y - half.y, shape->center().y + half.y),
             std::clamp(local.z, shape->center().z - half.z, shape->center().z + half.z)});
    }
    const engine::Vector3 toTarget = flat(nearest - transform().position());
    return engine::Vector3::dot(flat(transform().forward()), toTarget) > kAheadCosine;
}

// Clears only the horizontal speed, so a box going over an edge keeps falling. Repeated calls do
// nothing more to the box, since drivenBox_ is emptied at the end.
void ObstaclePush::stopBox() {
    if (MovementController* movement = movement_.get()) {
        movement->paceShare = 1.0f;
    }
    if (engine::Rigidbody* body = drivenBox_.get()) {
        body->setVelocity(engine::Vector3(0.0f, body->velocity().y, 0.0f));
    }
    drivenBox_ = nullptr;
}

}  // namespace game
