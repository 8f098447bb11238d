/*
 * Stores points in square buckets over x and z and answers two questions about a candidate: is it
 * clear of the stored points, and is it close to one. Both go through anyWithin, which walks the
 * buckets a radius can touch and stops at the first point its visitor accepts. Buckets ignore y,
 * but the final comparison uses the full three-dimensional distance.
 */
#include "game/tilemap/PointSpacing.h"

#include <cmath>

namespace game {

float PointSpacing::distance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Going through uint32 stops a negative bz from sign-extending over the half that holds bx.
std::uint64_t PointSpacing::key(std::int32_t bx, std::int32_t bz) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(bx)) << 32) |
           static_cast<std::uint32_t>(bz);
}

// Floor puts -0.5 in bucket -1; a bare cast would round it to 0, making that bucket double width.
std::int32_t PointSpacing::bucketOf(float coordinate) const {
    return static_cast<std::int32_t>(std::floor(coordinate / bucketSize_));
}

void PointSpacing::add(const engine::Vector3& point) {
    buckets_[key(bucketOf(point.x), bucketOf(point.z))].push_back(point);
    ++count_;
}

template <class Visit>
bool PointSpacing::anyWithin(const engine::Vector3& candidate, float radius, Visit visit) const {
    // The horizontal offset never exceeds the distance; the slack covers float rounding.
    const float reach = radius * 1.001f + 0.001f;
    // With bucket size 2, x = 3.5 and radius 1 give a reach of 1.002, so buckets 1 and 2 are
    // searched.
    const std::int32_t x0 = bucketOf(candidate.x - reach);
    const std::int32_t x1 = bucketOf(candidate.x + reach);
    const std::int32_t z0 = bucketOf(candidate.z - reach);
    const std::int32_t z1 = bucketOf(candidate.z + reach);
    for (std::int32_t bx = x0; bx <= x1; ++bx) {
        for (std::int32_t bz = z0; bz <= z1; ++bz) {
            const auto found = buckets_.find(key(bx, bz));
            if (found == buckets_.end()) {
                continue;
            }
            for (const engine::Vector3& point : found->second) {
                if (visit(point)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A point exactly minDistance away counts as too close.
bool PointSpacing::farEnough(const engine::Vector3& candidate, float minDistance) const {
    return !anyWithin(candidate, minDistance, [&](const engine::Vector3& point) {
        return !(distance(candidate, point) > minDistance);
    });
}

// An empty list has no bucket to visit, so it needs its own check to yield true.
bool PointSpacing::near(const engine::Vector3& candidate, float limit) const {
    return empty() || anyWithin(candidate, limit, [&](const engine::Vector3& point) {
               return distance(candidate, point) < limit;
           });
}

}  // namespace game
