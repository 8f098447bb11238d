#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// The root of an interface: drawn over the scene, covering the screen. Within a canvas later
// objects in the hierarchy lie on top of earlier ones; a canvas with a higher sorting order
// lies on top of the others. Its buttons make its click sound when they are clicked.
class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas);

public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    const AudioClipRef& clickSound() const { return clickSound_; }

    // Plays the click sound once through the canvas object's audio source (added when the canvas
    // is created, if it has none); nothing without a click sound.
    void playClick();
    // The canvas an interface object belongs to: its own or its nearest ancestor's, or null.
    static Canvas* of(const GameObject& object);

protected:
    void awake() override;

private:
    int sortingOrder_ = 0;
    AudioClipRef clickSound_;
};

}  // namespace engine
