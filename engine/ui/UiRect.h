#pragma once

#include "engine/math/Vector2.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

// The place of an interface element on the screen. Positions and sizes are in the canvas's
// reference pixels (see Canvas), scaled to the screen as a whole so that the interface keeps its
// proportions at any window size.
//
// The element hangs from an anchor in its parent's rectangle: anchorMin and anchorMax, as
// fractions of the parent (0,0 bottom-left, 1,1 top-right; both 0.5,0.5 by default, the centre).
// Along an axis where the two are equal the element keeps its own size and its centre lies
// anchoredPosition away from that anchor point, so [0, 1] pins it to the top-left corner. Along
// an axis where they differ it stretches over that span of the parent, size adding to it (0 to
// cover the span exactly), its centre anchoredPosition away from the span's middle. An object
// with a Canvas covers the whole screen; an element without a parent rectangle hangs from the
// screen.
//
// An element that hangs from the whole screen (from its canvas, or from a parent stretched over
// the canvas) is kept on the screen: wider or taller than the screen at the canvas's scale, it
// shrinks to fit, with all it holds; sticking out past an edge, it moves in. So a window laid out
// for a wide screen fills the width of an upright one, and a widget placed from the centre stays
// in view.
class UiRect : public Component {
    ENGINE_COMPONENT(UiRect);

public:
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(const Vector2& position) { anchoredPosition_ = position; }
    const Vector2& size() const { return size_; }
    void setSize(const Vector2& size) { size_ = size; }
    const Vector2& anchorMin() const { return anchorMin_; }
    const Vector2& anchorMax() const { return anchorMax_; }
    void setAnchors(const Vector2& min, const Vector2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }

    // Centre and size on the screen, in pixels with the origin bottom-left.
    Vector2 screenCentre() const;
    Vector2 screenSize() const;
    // The size in reference pixels, stretching included (what children lay out within).
    Vector2 referenceSize() const;
    bool contains(const Vector2& screenPoint) const;
    // Moves the element so that its centre lies on this screen point.
    void setScreenCentre(const Vector2& screenPoint);
    // Screen pixels per reference pixel for this element: its canvas's scale, less where it or
    // an element it lies in shrank to fit the screen; 1 without a canvas.
    float scale() const;

    // Where the element would lie were its canvas's factor this one, as laid out before the
    // screen's edges move or shrink it (what a canvas measures to grow the interface).
    struct Box {
        Vector2 centre;
        Vector2 size;
        float scale;  // what its children lay out with
        Vector2 min() const { return centre - size * 0.5f; }
        Vector2 max() const { return centre + size * 0.5f; }
    };
    Box screenBoxAt(float canvasScale) const { return place(canvasScale, false); }

private:
    // At the canvas's factor, kept on the screen.
    Box place() const;
    Box place(float canvasScale, bool keepOnScreen) const;

    Vector2 anchoredPosition_;
    Vector2 size_{100.0f, 100.0f};
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
};

}  // namespace engine
