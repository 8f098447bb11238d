#pragma once

// Physics events come from one place. After each step the physics world lists every pair of
// colliders that overlaps (triggers) or touches (solid contacts), as a sorted set of id pairs.
// Merging that set against the previous step's set gives, in one walk, the pairs that began
// (only in the new set), stayed (in both) and ended (only in the old set). Sorting by collider
// id (creation order) makes the order of delivery the same on every run. A collider that leaves the
// physics scene (its object deactivated or destroyed, or itself disabled) takes its pairs out of
// the old set at once, so it raises no leave or end event.

#include <vector>

#include "engine/scene/Object.h"

namespace engine {

enum class PairChange { Began, Stayed, Ended };

// Two colliders, the lower id first.
struct ColliderPair {
    ObjectId first;
    ObjectId second;

    static ColliderPair of(ObjectId a, ObjectId b);
    bool contains(ObjectId id) const { return first == id || second == id; }
    bool operator==(const ColliderPair&) const = default;
};

bool operator<(const ColliderPair& a, const ColliderPair& b);
bool idLess(ObjectId a, ObjectId b);

// Walks the sorted sets before and now in order, calling visit(pair, change, indexInNow) for each
// pair; indexInNow is -1 for ended pairs.
template <class Visit>
void diffPairs(const std::vector<ColliderPair>& before, const std::vector<ColliderPair>& now,
               Visit&& visit) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i] < now[j])) {
            visit(before[i++], PairChange::Ended, -1);
        } else if (i == before.size() || now[j] < before[i]) {
            visit(now[j], PairChange::Began, static_cast<long>(j));
            ++j;
        } else {
            visit(now[j], PairChange::Stayed, static_cast<long>(j));
            ++i;
            ++j;
        }
    }
}

}  // namespace engine
