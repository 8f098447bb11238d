/*
 * Holds one shared yaw rotation and applies it to input vectors; callers set the yaw before
 * converting.
 */
#include "game/characters/Helpers.h"

#include "engine/math/Quaternion.h"

namespace game {

void Helpers::setIsoYaw(float yawDegrees) {
    _isoMatrix = engine::Matrix4x4::rotate(engine::Quaternion::euler(0.0f, yawDegrees, 0.0f));
}

engine::Vector3 Helpers::ToIso(const engine::Vector3& input) {
    return _isoMatrix.multiplyPoint3x4(input);
}

}  // namespace game
