#include "app/CameraFit.h"

#include <algorithm>

#include "engine/math/Quaternion.h"

namespace tandem {

void fitOrthographic(engine::Camera& camera, const std::vector<engine::Bounds>& boxes,
                     const engine::Vector3& from, float aspect, float room) {
    const engine::Quaternion facing = engine::Quaternion::lookRotation(-from);
    const engine::Vector3 axes[3] = {facing * engine::Vector3::right(),
                                     facing * engine::Vector3::up(),
                                     facing * engine::Vector3::forward()};
    // The extent of every corner along the view's right, up and forward.
    float low[3] = {1e30f, 1e30f, 1e30f};
    float high[3] = {-1e30f, -1e30f, -1e30f};
    for (const engine::Bounds& box : boxes) {
        for (int i = 0; i < 8 && !box.empty(); ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                const float along = engine::Vector3::dot(box.corner(i), axes[axis]);
                low[axis] = std::min(low[axis], along);
                high[axis] = std::max(high[axis], along);
            }
        }
    }
    if (low[0] > high[0]) {
        return;
    }
    engine::Vector3 centre = engine::Vector3::zero();
    for (int axis = 0; axis < 3; ++axis) {
        centre = centre + axes[axis] * ((low[axis] + high[axis]) * 0.5f);
    }
    // Far enough back that everything lies in front of the near plane, and what stretches out
    // below the boxes towards the viewer (a sea under a chapter) as well.
    const float depth =
        engine::Vector3(high[0] - low[0], high[1] - low[1], high[2] - low[2]).magnitude() +
        camera.nearClipPlane();
    camera.transform().setPosition(centre - axes[2] * depth);
    camera.transform().setRotation(facing);
    camera.setOrthographic(true);
    camera.setMinimumAspect(0.0f);  // the size fits this aspect exactly
    const float halfWidth = (high[0] - low[0]) * 0.5f;
    const float halfHeight = (high[1] - low[1]) * 0.5f;
    camera.setOrthographicSize(std::max(halfHeight, halfWidth / aspect) * room);
}

}  // namespace tandem
