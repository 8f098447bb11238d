#include "engine/ui/ModalPanel.h"

#include <algorithm>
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
    for (const Transform* at = &button.transform(); at != nullptr; at = at->parent()) {
        if (at == &transform()) {
            return true;
        }
    }
    return false;
}

ModalPanel* ModalPanel::topmost() {
    if (!World::exists()) {
        return nullptr;
    }
    std::vector<Canvas*> canvases = World::current().findAllComponents<Canvas>(false);
    std::erase_if(canvases, [](const Canvas* canvas) {
        const Transform* parent = canvas->transform().parent();
        return !canvas->isLive() ||
               (parent != nullptr && Canvas::of(*parent->gameObject()) != nullptr);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    // The last live panel met in drawing order lies on top.
    ModalPanel* top = nullptr;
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
    for (Canvas* canvas : canvases) {
        visit(*canvas->gameObject());
    }
    return top;
}

}  // namespace engine
