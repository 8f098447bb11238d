#include "engine/ui/Canvas.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Canvas::describe(TypeBuilder<Canvas>& t) {
    ENGINE_FIELD(t, sortingOrder_);
    ENGINE_FIELD(t, clickSound_);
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
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (Canvas* canvas = t->gameObject()->getComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace engine
