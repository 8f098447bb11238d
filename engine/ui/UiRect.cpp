#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

Vector2 screenSizeNow() {
    return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
}

const UiRect* parentRect(const UiRect& rect) {
    const Transform* parent = rect.transform().parent();
    // Looks at the direct parent alone: an object without a UiRect in between makes the element
    // hang from the screen.
    return parent != nullptr ? parent->gameObject()->getComponent<UiRect>() : nullptr;
}

// One axis of an element in its parent's span [from, from + length].
struct Span {
    float centre;
    float length;
};

Span placeAxis(float from, float length, float anchorMin, float anchorMax, float position,
               float size, float scale) {
    // With from 0, length 1000 and scale 2, anchors 0.5 and 0.5, position 30 and size 100 give
    // centre 560 and length 200. Anchors 0 and 1, position 0 and size -20 give centre 500 and
    // length 960.
    const float low = from + length * anchorMin;
    const float high = from + length * anchorMax;
    return {(low + high) * 0.5f + position * scale, (high - low) + size * scale};
}

// How much an element of this span must shrink to fit a screen side, 1 when it fits.
float fitFactor(const Span& span, bool fixedSize, float screenLength) {
    return fixedSize && span.length > screenLength ? screenLength / span.length : 1.0f;
}

// Moves a span of a fixed size back within [0, screenLength] where it sticks out.
void keepWithin(Span& span, float screenLength) {
    const float half = span.length * 0.5f;
    span.centre = std::clamp(span.centre, half, std::max(half, screenLength - half));
}

bool coversScreen(const Vector2& centre, const Vector2& size) {
    const Vector2 screen = screenSizeNow();
    return std::fabs(size.x - screen.x) < 0.5f && std::fabs(size.y - screen.y) < 0.5f &&
           std::fabs(centre.x - screen.x * 0.5f) < 0.5f &&
           std::fabs(centre.y - screen.y * 0.5f) < 0.5f;
}

}  // namespace

void UiRect::describe(TypeBuilder<UiRect>& t) {
    ENGINE_FIELD(t, anchoredPosition_);
    ENGINE_FIELD(t, size_);
    ENGINE_FIELD(t, anchorMin_);
    ENGINE_FIELD(t, anchorMax_);
}

float UiRect::scale() const {
    return place().scale;
}

UiRect::Box UiRect::place() const {
    const Canvas* canvas = Canvas::of(*gameObject());
    return place(canvas != nullptr ? canvas->scaleFactor() : 1.0f, true);
}

UiRect::Box UiRect::place(float canvasScale, bool keepOnScreen) const {
    const Vector2 screen = screenSizeNow();
    if (getComponent<Canvas>() != nullptr) {
        return {screen * 0.5f, screen, canvasScale};
    }
    Box outer{screen * 0.5f, screen, canvasScale};
    if (const UiRect* parent = parentRect(*this)) {
        outer = parent->place(canvasScale, keepOnScreen);
    }
    // Stretched axes and positions follow the parent; fixed sizes scale with the canvas.
    const auto layOut = [&](float s) {
        return std::pair{placeAxis(outer.centre.x - outer.size.x * 0.5f, outer.size.x, anchorMin_.x,
                                   anchorMax_.x, anchoredPosition_.x, size_.x, s),
                         placeAxis(outer.centre.y - outer.size.y * 0.5f, outer.size.y, anchorMin_.y,
                                   anchorMax_.y, anchoredPosition_.y, size_.y, s)};
    };
    auto [x, y] = layOut(outer.scale);
    float s = outer.scale;
    // An element hanging from the whole screen stays on it: if it is wider or taller than the
    // screen it shrinks to fit (its children with it), and where it sticks out it moves in.
    if (keepOnScreen && coversScreen(outer.centre, outer.size)) {
        const bool fixedX = anchorMin_.x == anchorMax_.x;
        const bool fixedY = anchorMin_.y == anchorMax_.y;
        const float fit = std::min(fitFactor(x, fixedX, screen.x), fitFactor(y, fixedY, screen.y));
        if (fit < 1.0f) {
            s *= fit;
            const Vector2 centre{x.centre, y.centre};
            std::tie(x, y) = layOut(s);
            x.centre = centre.x;
            y.centre = centre.y;
        }
        if (fixedX) {
            keepWithin(x, screen.x);
        }
        if (fixedY) {
            keepWithin(y, screen.y);
        }
    }
    return {{x.centre, y.centre}, {x.length, y.length}, s};
}

Vector2 UiRect::screenCentre() const {
    return place().centre;
}

Vector2 UiRect::screenSize() const {
    return place().size;
}

Vector2 UiRect::referenceSize() const {
    const float s = scale();
    // Guards the division: with a scale of zero or less the stored size is returned, without
    // stretching.
    return s > 0.0f ? screenSize() / s : size_;
}

void UiRect::setScreenCentre(const Vector2& screenPoint) {
    const float s = scale();
    if (s > 0.0f) {
        anchoredPosition_ += (screenPoint - place().centre) / s;
    }
}

bool UiRect::contains(const Vector2& screenPoint) const {
    const Box placed = place();
    const Vector2 offset = screenPoint - placed.centre;
    const Vector2 half = placed.size * 0.5f;
    return std::fabs(offset.x) <= half.x && std::fabs(offset.y) <= half.y;
}

}  // namespace engine
