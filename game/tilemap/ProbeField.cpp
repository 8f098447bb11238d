/*
 * Keeps shapes in one list and files their indices in a grid by horizontal bounds, so a vertical
 * probe tests just one bucket. Shapes that reach past the grid also go in a separate list, which
 * serves probes out there. firstHit picks the highest top under the probe height, and probe then
 * accepts it only if it belongs to a tile.
 */
#include "game/tilemap/ProbeField.h"

#include <algorithm>
#include <cmath>

namespace game {

ProbeField::ProbeField(float minX, float minZ, float maxX, float maxZ, float bucketSize)
    : minX_(minX), minZ_(minZ), bucketSize_(bucketSize) {
    // The extra column holds points on the far edge: a span of 4 with bucket size 2 gives 3
    // columns, so an offset of 4 falls in bucket 2.
    columns_ = std::max(1, static_cast<int>(std::ceil((maxX - minX) / bucketSize)) + 1);
    rows_ = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / bucketSize)) + 1);
    buckets_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
}

int ProbeField::bucketX(double x) const {
    return static_cast<int>(std::floor((x - minX_) / bucketSize_));
}

int ProbeField::bucketZ(double z) const {
    return static_cast<int>(std::floor((z - minZ_) / bucketSize_));
}

bool ProbeField::inArea(double x, double z) const {
    const int bx = bucketX(x);
    const int bz = bucketZ(z);
    return bx >= 0 && bz >= 0 && bx < columns_ && bz < rows_;
}

std::size_t ProbeField::bucketIndex(int bx, int bz) const {
    return static_cast<std::size_t>(bz) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(bx);
}

void ProbeField::add(const ProbeShape& shape) {
    const auto index = static_cast<std::uint32_t>(shapes_.size());
    shapes_.push_back(shape);
    const ProbeShape::Bounds& b = shape.bounds();
    // Bucket numbers rise with the coordinate, so a point inside the bounds falls in one of
    // the buckets from the lowest corner's to the highest corner's.
    const int x0 = bucketX(b.minX);
    const int x1 = bucketX(b.maxX);
    const int z0 = bucketZ(b.minZ);
    const int z1 = bucketZ(b.maxZ);
    // A shape across the border is listed both here and in the grid. The loops below are clamped,
    // so one wholly outside adds nothing to the buckets.
    if (x0 < 0 || z0 < 0 || x1 >= columns_ || z1 >= rows_) {
        outside_.push_back(index);
    }
    for (int bz = std::max(z0, 0); bz <= std::min(z1, rows_ - 1); ++bz) {
        for (int bx = std::max(x0, 0); bx <= std::min(x1, columns_ - 1); ++bx) {
            buckets_[bucketIndex(bx, bz)].push_back(index);
        }
    }
}

std::optional<ProbeField::Hit> ProbeField::firstHit(float x, float z) const {
    const std::vector<std::uint32_t>& candidates =
        inArea(x, z) ? buckets_[bucketIndex(bucketX(x), bucketZ(z))] : outside_;
    const ProbeShape* first = nullptr;
    double firstTop = 0.0;
    for (std::uint32_t index : candidates) {
        const ProbeShape& shape = shapes_[index];
        // A bucket match is only approximate, so topAt decides whether the line really meets the
        // shape. On equal tops the shape added first wins.
        const std::optional<double> top = shape.topAt(x, z);
        // A top at or above the origin: the ray starts inside the shape or misses it above.
        if (top && *top < kProbeHeight && (first == nullptr || *top > firstTop)) {
            first = &shape;
            firstTop = *top;
        }
    }
    if (first == nullptr) {
        return std::nullopt;
    }
    return Hit{first->tile(), {x, static_cast<float>(firstTop), z}};
}

// A non-tile on top hides the tile under it: a road slab with its top at 1.1 over a tile top at 1
// gives no point.
std::optional<engine::Vector3> ProbeField::probe(float x, float z) const {
    const std::optional<Hit> hit = firstHit(x, z);
    if (hit && hit->tile) {
        return hit->point;
    }
    return std::nullopt;
}

}  // namespace game
