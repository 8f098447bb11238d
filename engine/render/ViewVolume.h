#pragma once

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/render/ShadowFrustum.h"

namespace engine {

// What a projection shows: the six planes bounding its clip space (-1..1 on every axis) in
// world space. The renderer leaves out what lies wholly outside, so a large island costs only
// the part of it in view.
class ViewVolume {
public:
    explicit ViewVolume(const Matrix4x4& viewProjection);

    // False only when the box lies wholly outside one of the planes: a box that merely passes
    // near a corner of the volume may count as inside.
    bool overlaps(const Bounds& box) const;

private:
    struct Plane {
        Vector3 normal;  // towards the inside
        float offset = 0.0f;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace engine
