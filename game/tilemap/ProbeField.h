#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector3.h"

#include "game/tilemap/ProbeShape.h"

namespace game {

// Answers the prop filling's probes (a ray cast straight down from (x, 15, z), with unlimited
// length, succeeding on an object named with "Tile") without the physics world: the island's
// solid colliders are bucketed on a grid over the probed area, so a probe looks only at the
// few shapes above its point. The answer is the ray cast's: the first shape the ray meets is
// the one with the highest top below the ray's origin (a ray that starts inside a shape passes
// through it, as the physics world's ray test does), and the hit point is (x, top, z).
class ProbeField {
public:
    static constexpr float kProbeHeight = 15.0f;

    struct Hit {
        bool tile = false;
        engine::Vector3 point;
    };

    // The area probes are expected in; probes outside it are still answered, only slower.
    ProbeField(float minX, float minZ, float maxX, float maxZ, float bucketSize = 2.0f);

    void add(const ProbeShape& shape);
    std::size_t shapeCount() const { return shapes_.size(); }

    // The first solid shape the probe's ray meets, if any.
    std::optional<Hit> firstHit(float x, float z) const;
    // The filling's probe: the hit point when the first shape met is a tile.
    std::optional<engine::Vector3> probe(float x, float z) const;

private:
    bool inArea(double x, double z) const;
    std::size_t bucketIndex(int bx, int bz) const;
    int bucketX(double x) const;
    int bucketZ(double z) const;

    double minX_;
    double minZ_;
    double bucketSize_;
    int columns_;
    int rows_;
    std::vector<ProbeShape> shapes_;
    std::vector<std::vector<std::uint32_t>> buckets_;
    // Shapes reaching outside the area, for probes there.
    std::vector<std::uint32_t> outside_;
};

}  // namespace game
