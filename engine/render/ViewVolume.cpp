#include "engine/render/ViewVolume.h"

namespace engine {

// A point p is in clip space when -w <= x, y, z <= w for (x, y, z, w) = M p: each of the six
// inequalities, written with M's rows, is one plane.
ViewVolume::ViewVolume(const Matrix4x4& m) {
    std::size_t next = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            const auto term = [&](int column) { return m(3, column) + sign * m(axis, column); };
            planes_[next++] = {{term(0), term(1), term(2)}, term(3)};
        }
    }
}

bool ViewVolume::overlaps(const Bounds& box) const {
    if (box.empty()) {
        return false;
    }
    for (const Plane& plane : planes_) {
        // The corner of the box farthest along the plane's inward normal.
        const Vector3 far{plane.normal.x >= 0.0f ? box.max.x : box.min.x,
                          plane.normal.y >= 0.0f ? box.max.y : box.min.y,
                          plane.normal.z >= 0.0f ? box.max.z : box.min.z};
        if (Vector3::dot(plane.normal, far) + plane.offset < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
