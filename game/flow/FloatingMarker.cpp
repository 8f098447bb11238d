/*
 * Moves and turns its object each frame from the place and yaw read in start(), so offsets never
 * add up into drift.
 */
#include "game/flow/FloatingMarker.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

#include "game/core/FieldChecks.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.28318531f;

}  // namespace

void FloatingMarker::describe(engine::TypeBuilder<FloatingMarker>& t) {
    ENGINE_FIELD(t, height, checks::notNegative);
    ENGINE_FIELD(t, period, checks::positive);
    ENGINE_FIELD(t, turnSpeed);
}

void FloatingMarker::start() {
    place_ = transform().localPosition();
    yaw_ = transform().localEulerAngles().y;
}

void FloatingMarker::update() {
    const float dt = engine::Time::deltaTime();
    // Wrapping keeps the phase small over long sessions. With a period of 1.6, phase 0.4 is a
    // quarter turn, where the sine is 1 and the object is at full height.
    phase_ = std::fmod(phase_ + dt, period);
    yaw_ = std::fmod(yaw_ + turnSpeed * dt, 360.0f);
    transform().setLocalPosition(place_ + engine::Vector3::up() *
                                              (height * std::sin(kTwoPi * phase_ / period)));
    transform().setLocalRotation(engine::Quaternion::euler(0.0f, yaw_, 0.0f));
}

}  // namespace game
