#include "engine/ui/Canvas.h"

namespace engine {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder_);
}

}  // namespace engine
