#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace game {

// The steering matrix shared by the whole game: a pure rotation about the vertical axis that
// turns stick input into a direction on the ground as seen from the camera.
class Helpers {
public:
    Helpers() = delete;

    // The movement controller sets it to the camera's yaw on every frame that has input,
    // before using it, so its starting value (the identity) never reaches a character.
    static inline engine::Matrix4x4 _isoMatrix = engine::Matrix4x4::identity();

    // Sets _isoMatrix to the rotation by yawDegrees about the vertical axis.
    static void setIsoYaw(float yawDegrees);
    // _isoMatrix applied to input as a point; the matrix holds no translation.
    static engine::Vector3 ToIso(const engine::Vector3& input);
};

}  // namespace game
