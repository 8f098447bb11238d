#include "engine/physics/ColliderPair.h"

namespace engine {

// Generations rise in creation order, so pairs sort by when their colliders were made.
bool idLess(ObjectId a, ObjectId b) {
    return a.generation != b.generation ? a.generation < b.generation : a.index < b.index;
}

ColliderPair ColliderPair::of(ObjectId a, ObjectId b) {
    return idLess(b, a) ? ColliderPair{b, a} : ColliderPair{a, b};
}

bool operator<(const ColliderPair& a, const ColliderPair& b) {
    if (!(a.first == b.first)) {
        return idLess(a.first, b.first);
    }
    return idLess(a.second, b.second);
}

}  // namespace engine
