/*
 * Tells whether a button belongs to a panel from the transform hierarchy, and finds the front
 * panel through the canvases' drawing order.
 */
#include "engine/ui/ModalPanel.h"

#include <functional>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

void ModalPanel::describe(TypeBuilder<ModalPanel>& t) {
    ENGINE_FIELD(t, confirmButton_);
    ENGINE_FIELD(t, cancelButton_);
}

bool ModalPanel::holds(const Button& button) const {
    return button.transform().isChildOf(transform());
}

ModalPanel* ModalPanel::topmost() {
    // With no world the answer is null before the canvases are asked.
    if (!World::exists()) {
        return nullptr;
    }
    return Canvas::topmostInDrawingOrder<ModalPanel>();
}

}  // namespace engine
