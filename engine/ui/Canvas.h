#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The root of an interface: drawn over the scene, covering the screen. Within a canvas later
// objects in the hierarchy lie on top of earlier ones; a canvas with a higher sorting order
// lies on top of the others.
class Canvas : public Behaviour {
public:
    static void describe(TypeBuilder<Canvas>& t);

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

private:
    int sortingOrder_ = 0;
};

}  // namespace engine
