#include "engine/window/PointerDispatch.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

bool catchesPointer(const GameObject& object) {
    const Image* image = object.getComponent<Image>();
    return object.getComponent<Button>() != nullptr || (image != nullptr && image->raycastTarget());
}

// The last element in drawing order under the point: the one drawn on top.
void findTopmost(GameObject& object, const Vector2& point, GameObject*& topmost) {
    if (!object.activeInHierarchy()) {
        return;
    }
    const UiRect* ui = object.getComponent<UiRect>();
    if (ui != nullptr && object.getComponent<Canvas>() == nullptr && catchesPointer(object) &&
        ui->contains(point)) {
        topmost = &object;
    }
    for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
        findTopmost(*object.transform().child(i)->gameObject(), point, topmost);
    }
}

}  // namespace

Button* PointerDispatch::buttonAt(const Vector2& screenPoint) {
    std::vector<Canvas*> canvases = World::current().findAllComponents<Canvas>(false);
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->isLive(); });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    GameObject* topmost = nullptr;
    for (Canvas* canvas : canvases) {
        findTopmost(*canvas->gameObject(), screenPoint, topmost);
    }
    for (Transform* at = topmost != nullptr ? &topmost->transform() : nullptr; at != nullptr;
         at = at->parent()) {
        if (Button* button = at->gameObject()->getComponent<Button>()) {
            return button;
        }
    }
    return nullptr;
}

void PointerDispatch::beginFrame(float /*deltaTime*/) {
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) {
            Button* button = buttonAt(touch.position);
            if (button != nullptr && button->press()) {
                pressed_[touch.fingerId] = button;
            }
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            const auto found = pressed_.find(touch.fingerId);
            if (found == pressed_.end()) {
                continue;
            }
            Button* button = found->second.get();
            pressed_.erase(found);
            if (touch.phase == TouchPhase::Ended && button != nullptr &&
                buttonAt(touch.position) == button) {
                button->click();
            }
        }
    }
}

}  // namespace engine
