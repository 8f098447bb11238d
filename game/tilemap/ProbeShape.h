#pragma once

#include <array>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// A solid collider as a vertical probe sees it, in world space: a box (any rotation), a sphere
// or a capsule, computed in doubles as the physics world holds its shapes.
class ProbeShape {
public:
    enum class Kind { Box, Sphere, Capsule };

    struct Bounds {
        double minX, minY, minZ, maxX, maxY, maxZ;
    };

    // half: the half extents along the box's own axes.
    static ProbeShape box(const engine::Vector3& center, const engine::Vector3& half,
                          const engine::Quaternion& rotation, bool tile);
    static ProbeShape sphere(const engine::Vector3& center, float radius, bool tile);
    // A capsule around the segment from a to b.
    static ProbeShape capsule(const engine::Vector3& a, const engine::Vector3& b, float radius,
                              bool tile);

    Kind kind() const { return kind_; }
    // Whether the collider's object is named with "Tile", which makes a probe succeed.
    bool tile() const { return tile_; }
    const Bounds& bounds() const { return bounds_; }

    // The highest point of the shape on the vertical line through (x, z), if the line meets it
    // (its surface included).
    std::optional<double> topAt(double x, double z) const;

private:
    ProbeShape() = default;

    std::optional<double> boxTop(double x, double z) const;
    std::optional<double> sphereTop(const std::array<double, 3>& center, double x, double z) const;
    std::optional<double> capsuleTop(double x, double z) const;

    Kind kind_ = Kind::Box;
    bool tile_ = false;
    Bounds bounds_{};
    std::array<double, 3> center_{};  // box and sphere; capsule: end a
    std::array<double, 3> end_{};     // capsule: end b
    std::array<double, 3> half_{};    // box
    // Box: rows of the world-to-box rotation (the transposed basis).
    std::array<std::array<double, 3>, 3> toLocal_{};
    double radius_ = 0.0;
};

}  // namespace game
