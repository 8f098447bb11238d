/*
 * Finds the modal panel on top by walking the object trees of the canvases in drawing order, and
 * tells whether a button belongs to a panel. The answer is worked out on each call, with nothing
 * stored.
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
    if (!World::exists()) {
        return nullptr;
    }
    // The last live panel met in drawing order lies on top.
    ModalPanel* top = nullptr;
    // A std::function, since the lambda has to call itself by name. An inactive object ends the
    // walk there, children included. A parent is visited before its children, so a panel nested in
    // another one replaces it as the topmost.
    const std::function<void(GameObject&)> visit = [&](GameObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        if (ModalPanel* panel = object.getComponent<ModalPanel>();
            panel != nullptr && panel->isLive()) {
            top = panel;
        }
        const Transform& t = object.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) {
            visit(*t.child(i)->gameObject());
        }
    };
    for (Canvas* canvas : Canvas::rootsInDrawingOrder()) {
        visit(*canvas->gameObject());
    }
    return top;
}

}  // namespace engine
