/*
 * Fits an orthographic shadow projection to the part of the camera's view that can hold shadows.
 * fit() takes the corner rays of the view, cuts them to the casters' band of heights, and turns
 * the resulting points into sun space, where z grows along the sunlight. The box around them sets
 * the width and far end, while the casters may pull the near end towards the sun. Bounds does the
 * box arithmetic in both spaces.
 */
#include "engine/render/ShadowFrustum.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// How far a perspective view counts for shadows at most, and the room left around the fitted box.
constexpr float kFarthestShadow = 150.0f;
constexpr float kMargin = 0.5f;

// For a perspective camera direction is not unit length: its forward part is 1, so a step of 1
// along any ray goes 1 deeper into the view.
struct Ray {
    Vector3 origin;
    Vector3 direction;
};

// The four corner rays of the camera's view, starting on its near plane.
std::vector<Ray> cornerRays(const Camera& camera, float aspect) {
    const Transform& pose = camera.transform();
    const Vector3 forward = pose.forward();
    const Vector3 right = pose.right();
    const Vector3 up = pose.up();
    std::vector<Ray> rays;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            if (camera.orthographic()) {
                const float h = camera.orthographicHalfHeight(aspect);
                rays.push_back({pose.position() + right * (sx * h * aspect) + up * (sy * h) +
                                    forward * camera.nearClipPlane(),
                                forward});
            } else {
                // Dividing by 360 turns degrees into radians and halves the angle: a 60 degree
                // view gives tan(30) = 0.577.
                const float t = std::tan(camera.fieldOfView() * std::numbers::pi_v<float> / 360.0f);
                const Vector3 direction = forward + right * (sx * t * aspect) + up * (sy * t);
                rays.push_back({pose.position() + direction * camera.nearClipPlane(), direction});
            }
        }
    }
    return rays;
}

}  // namespace

void Bounds::add(const Vector3& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Bounds::add(const Bounds& other) {
    // An empty box has its limits inverted at 1e30, so adding its corners would blow this one up.
    if (!other.empty()) {
        add(other.min);
        add(other.max);
    }
}

Bounds Bounds::transformed(const Bounds& local, const Matrix4x4& transform) {
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        out.add(transform.multiplyPoint3x4(local.corner(i)));
    }
    return out;
}

bool ShadowFrustum::fit(const Camera& camera, float aspect, const Vector3& sunDirection,
                        const Bounds& casters, int mapSize, ShadowFrustum& out) {
    const Vector3 sun = sunDirection.normalized();
    if (casters.empty() || sun == Vector3::zero() || mapSize <= 0) {
        return false;
    }
    // The part of each corner ray that lies within the casters' heights.
    const float rayLength = camera.orthographic()
                                ? camera.farClipPlane() - camera.nearClipPlane()
                                : std::min(camera.farClipPlane(), kFarthestShadow);
    std::vector<Vector3> seen;
    for (const Ray& ray : cornerRays(camera, aspect)) {
        float from = 0.0f;
        float to = rayLength;
        // A nearly level ray would divide by almost zero, so it keeps its full length.
        if (std::fabs(ray.direction.y) > 1e-4f) {
            const float a = (casters.min.y - ray.origin.y) / ray.direction.y;
            const float b = (casters.max.y - ray.origin.y) / ray.direction.y;
            // From height 10 with direction.y = -0.5 and casters between 0 and 2, a = 20 and b =
            // 16, so the ray counts from 16 to 20. A ray that misses the band shrinks to a single
            // point at one of its ends.
            from = std::clamp(std::min(a, b), 0.0f, rayLength);
            to = std::clamp(std::max(a, b), 0.0f, rayLength);
        }
        seen.push_back(ray.origin + ray.direction * from);
        seen.push_back(ray.origin + ray.direction * to);
    }

    // The up vector must not be parallel to the sun, so a nearly vertical sun uses the forward
    // axis instead.
    const Quaternion facing = Quaternion::lookRotation(
        sun, std::fabs(sun.y) > 0.99f ? Vector3::forward() : Vector3::up());
    // A rotation's transpose is its inverse. Without a translation the texel grid stays anchored
    // to the world origin, which the snapping below needs.
    const Matrix4x4 view = Matrix4x4::rotate(facing).transpose();  // world to sun space
    Bounds box;
    for (const Vector3& p : seen) {
        box.add(view.multiplyPoint3x4(p));
    }
    // Casters nearer the sun than the seen part still throw their shadows onto it.
    const Bounds sunCasters = Bounds::transformed(casters, view);
    // The margins keep the depth at 1 or more, so the division by it below holds even for a flat
    // box.
    const float nearest = std::min(box.min.z, sunCasters.min.z) - kMargin;
    const float farthest = box.max.z + kMargin;

    // A square map with one texel to spare, since snapping moves the low corners down by up to one.
    const float side = std::max(box.max.x - box.min.x, box.max.y - box.min.y) + 2.0f * kMargin;
    // With mapSize 1025 and side 51.2, texel is 0.05 and span 51.25. A low edge at 3.12 snaps down
    // to 3.10, and the map still reaches 54.35, past the needed 54.32.
    const float texel = side / static_cast<float>(std::max(mapSize - 1, 1));
    const float span = texel * static_cast<float>(mapSize);
    const float left = std::floor((box.min.x - kMargin) / texel) * texel;
    const float bottom = std::floor((box.min.y - kMargin) / texel) * texel;

    Matrix4x4 projection;
    // Maps left to -1 and left + span to 1, likewise for y, and nearest to -1 and farthest to 1 in
    // z.
    projection(0, 0) = 2.0f / span;
    projection(0, 3) = -1.0f - 2.0f * left / span;
    projection(1, 1) = 2.0f / span;
    projection(1, 3) = -1.0f - 2.0f * bottom / span;
    projection(2, 2) = 2.0f / (farthest - nearest);
    projection(2, 3) = -(farthest + nearest) / (farthest - nearest);
    projection(3, 3) = 1.0f;
    out.viewProjection = projection * view;
    out.texelSize = texel;
    return true;
}

}  // namespace engine
