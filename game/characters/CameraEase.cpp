/*
 * Hides small, sudden height changes of the parent rig by carrying them as an offset that fades
 * away.
 */
#include "game/characters/CameraEase.h"

#include <cmath>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include "game/core/FieldChecks.h"

namespace game {

void CameraEase::describe(engine::TypeBuilder<CameraEase>& t) {
    ENGINE_FIELD(t, settleTime, checks::positive);
    ENGINE_FIELD(t, maxEased, checks::positive);
}

void CameraEase::start() {
    rest_ = transform().localPosition();
    const engine::Transform* rig = transform().parent();
    // Starting from the rig's present height keeps the first update from taking that whole height
    // for a jump.
    lastRigHeight_ = rig != nullptr ? rig->position().y : 0.0f;
}

void CameraEase::update() {
    const engine::Transform* rig = transform().parent();
    if (rig == nullptr) {
        return;
    }
    const float height = rig->position().y;
    const float jump = height - lastRigHeight_;
    lastRigHeight_ = height;
    // The camera keeps showing the height it showed, then closes on the rig's.
    lag_ = std::fabs(jump) > maxEased ? 0.0f : lag_ - jump;
    // Exponential decay makes the easing independent of the frame rate: a rise of 0.3 sets the lag
    // to -0.3, and after 0.08 seconds at the default settleTime about -0.11 is left, in however
    // many frames.
    lag_ *= std::exp(-engine::Time::deltaTime() / settleTime);
    if (std::fabs(lag_) < 1e-4f) {
        lag_ = 0.0f;
    }
    transform().setPosition(rig->transformPoint(rest_) + engine::Vector3{0.0f, lag_, 0.0f});
}

}  // namespace game
