#include "engine/physics/ColliderPair.h"

namespace engine {

bool idLess(ObjectId a, ObjectId b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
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
