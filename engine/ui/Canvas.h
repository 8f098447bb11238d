#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

// The root of an interface: drawn over the scene, covering the screen. Within a canvas later
// objects in the hierarchy lie on top of earlier ones; a canvas with a higher sorting order
// lies on top of the others. Its buttons make its click sound when they are clicked.
//
// The interface is laid out for a reference resolution (1280x720 unless set) and scaled to fit
// the screen: one factor for both axes, the largest at which the reference rectangle fits, turned
// upright on an upright screen (so a phone held upright shows it as large as held sideways), and
// every element keeps its proportions. Anchored to a corner, edge or the centre (UiRect), an
// element stays on screen in any window, landscape or portrait; one that would not fit across the
// screen shrinks to fit it (see UiRect). Alpha fades everything under the canvas.
//
// The player's interface scale (setInterfaceScale: 1.25, 1.5) multiplies that factor, as far as
// the screen has room: the canvas grows until one of its shown elements that fits the screen at
// the plain factor would leave it, so corner-pinned elements stay in their corners and nothing
// is pushed off a small or narrow screen. A canvas that does not grow upright keeps the plain
// factor on an upright screen, where it fills the height left between widgets that do grow.
class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas);

public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    const AudioClipRef& clickSound() const { return clickSound_; }
    const Vector2& referenceResolution() const { return referenceResolution_; }
    // Screen pixels per reference pixel at the current screen size: the fitting factor times the
    // interface scale as far as there is room.
    float scaleFactor() const;
    // The factor at which the reference rectangle just fits the screen.
    float fitFactor() const;

    // The player's interface scale for every canvas, 1 (the default) or more.
    static void setInterfaceScale(float scale);
    static float interfaceScale();
    // This canvas's opacity times that of the canvases it lies in, 0..1.
    float groupAlpha() const;
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    void setGrowsUpright(bool grows) { growsUpright_ = grows; }

    // Plays the click sound once through the canvas object's audio source (added when the canvas
    // is created, if it has none); nothing without a click sound.
    void playClick();
    // The canvas an interface object belongs to: its own or its nearest ancestor's, or null.
    static Canvas* of(const GameObject& object);
    // The live canvases that lie in no other canvas, in drawing order: by sorting order, then as
    // the hierarchy lists them. A nested canvas draws (and is hit) with the one it lies in.
    static std::vector<Canvas*> rootsInDrawingOrder();
    // Every active object of the live canvases, in drawing order (what is drawn later lies on top).
    static void forEachInDrawingOrder(const std::function<void(GameObject&)>& visit);
    // The live T drawn over every other one, or null.
    template <class T>
    static T* topmostInDrawingOrder() {
        T* top = nullptr;
        forEachInDrawingOrder([&](GameObject& object) {
            if (T* found = object.getComponent<T>(); found != nullptr && found->isLive()) {
                top = found;
            }
        });
        return top;
    }

protected:
    void awake() override;

private:
    // How far, up to the interface scale, the canvas can grow at this factor before one of its
    // shown elements leaves the screen; 1 or more.
    float room(float fit) const;

    int sortingOrder_ = 0;
    AudioClipRef clickSound_;
    Vector2 referenceResolution_{1280.0f, 720.0f};
    float alpha_ = 1.0f;
    bool growsUpright_ = true;
    // The room, measured once a frame (and again when the screen or the scale changes).
    struct Measured {
        std::uint64_t frame = 0;
        Vector2 screen;
        float scale = 0.0f;
        float room = 1.0f;
    };
    mutable std::optional<Measured> measured_;
};

}  // namespace engine
