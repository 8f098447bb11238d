#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

std::string positiveSize(const Vector2& size) {
    return size.x > 0.0f && size.y > 0.0f ? "" : "must be positive in both directions";
}

}  // namespace

void Canvas::describe(TypeBuilder<Canvas>& t) {
    ENGINE_FIELD(t, sortingOrder_);
    ENGINE_FIELD(t, clickSound_);
    ENGINE_FIELD(t, referenceResolution_, positiveSize);
    ENGINE_FIELD(t, alpha_);
}

float Canvas::scaleFactor() const {
    const float width = static_cast<float>(Input::screenWidth());
    const float height = static_cast<float>(Input::screenHeight());
    // The reference's long side against the screen's long side, so an upright screen lays out
    // against the reference turned upright rather than shrinking it to its width.
    const float referenceLong = std::max(referenceResolution_.x, referenceResolution_.y);
    const float referenceShort = std::min(referenceResolution_.x, referenceResolution_.y);
    return std::min(std::max(width, height) / referenceLong,
                    std::min(width, height) / referenceShort);
}

float Canvas::groupAlpha() const {
    float alpha = std::clamp(alpha_, 0.0f, 1.0f);
    const Transform* parent = transform().parent();
    const Canvas* outer = parent != nullptr ? Canvas::of(*parent->gameObject()) : nullptr;
    return outer != nullptr ? alpha * outer->groupAlpha() : alpha;
}

void Canvas::awake() {
    if (clickSound_ && gameObject()->getComponent<AudioSource>() == nullptr) {
        gameObject()->addComponent<AudioSource>();
    }
}

void Canvas::playClick() {
    AudioSource* source = gameObject()->getComponent<AudioSource>();
    if (clickSound_ && source != nullptr) {
        source->playOneShot(clickSound_);
    }
}

Canvas* Canvas::of(const GameObject& object) {
    return object.getComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::rootsInDrawingOrder() {
    std::vector<Canvas*> canvases = World::current().findAllComponents<Canvas>(false);
    std::erase_if(canvases, [](const Canvas* canvas) {
        const Transform* parent = canvas->transform().parent();
        return !canvas->isLive() || (parent != nullptr && of(*parent->gameObject()) != nullptr);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    return canvases;
}

}  // namespace engine
