#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"

namespace game {

// Placed positions of one prop kind, bucketed on the ground plane so that the spacing tests
// look only at nearby points. The answers are those of a scan of the whole list: the same
// float distances, compared the same way.
class PointSpacing {
public:
    explicit PointSpacing(float bucketSize = 2.0f) : bucketSize_(bucketSize) {}

    void add(const engine::Vector3& point);
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    // True when the list is empty or every listed point lies farther than minDistance.
    bool farEnough(const engine::Vector3& candidate, float minDistance) const;
    // True when the list is empty or some listed point lies closer than limit.
    bool near(const engine::Vector3& candidate, float limit) const;

    // The straight-line distance as the game measures it, in floats.
    static float distance(const engine::Vector3& a, const engine::Vector3& b);

private:
    // Visits the points of every bucket that may hold a point within radius; stops when visit
    // returns true and reports whether it did.
    template <class Visit>
    bool anyWithin(const engine::Vector3& candidate, float radius, Visit visit) const;
    static std::uint64_t key(std::int32_t bx, std::int32_t bz);
    std::int32_t bucketOf(float coordinate) const;

    float bucketSize_;
    std::size_t count_ = 0;
    std::unordered_map<std::uint64_t, std::vector<engine::Vector3>> buckets_;
};

}  // namespace game
