#include "engine/ui/UiRect.h"

#include <cmath>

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
    return parent != nullptr ? parent->gameObject()->getComponent<UiRect>() : nullptr;
}

// One axis of an element in its parent's span [from, from + length].
struct Span {
    float centre;
    float length;
};

Span placeAxis(float from, float length, float anchorMin, float anchorMax, float position,
               float size, float scale) {
    const float low = from + length * anchorMin;
    const float high = from + length * anchorMax;
    return {(low + high) * 0.5f + position * scale, (high - low) + size * scale};
}

}  // namespace

void UiRect::describe(TypeBuilder<UiRect>& t) {
    ENGINE_FIELD(t, anchoredPosition_);
    ENGINE_FIELD(t, size_);
    ENGINE_FIELD(t, anchorMin_);
    ENGINE_FIELD(t, anchorMax_);
}

float UiRect::scale() const {
    const Canvas* canvas = Canvas::of(*gameObject());
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

UiRect::Placed UiRect::place() const {
    if (getComponent<Canvas>() != nullptr) {
        const Vector2 screen = screenSizeNow();
        return {screen * 0.5f, screen};
    }
    Vector2 parentCentre = screenSizeNow() * 0.5f;
    Vector2 parentSize = screenSizeNow();
    if (const UiRect* parent = parentRect(*this)) {
        const Placed outer = parent->place();
        parentCentre = outer.centre;
        parentSize = outer.size;
    }
    // Stretched axes and positions follow the parent; fixed sizes scale with the canvas.
    const float s = scale();
    const Span x = placeAxis(parentCentre.x - parentSize.x * 0.5f, parentSize.x, anchorMin_.x,
                             anchorMax_.x, anchoredPosition_.x, size_.x, s);
    const Span y = placeAxis(parentCentre.y - parentSize.y * 0.5f, parentSize.y, anchorMin_.y,
                             anchorMax_.y, anchoredPosition_.y, size_.y, s);
    return {{x.centre, y.centre}, {x.length, y.length}};
}

Vector2 UiRect::screenCentre() const {
    return place().centre;
}

Vector2 UiRect::screenSize() const {
    return place().size;
}

Vector2 UiRect::referenceSize() const {
    const float s = scale();
    return s > 0.0f ? screenSize() / s : size_;
}

void UiRect::setScreenCentre(const Vector2& screenPoint) {
    const float s = scale();
    if (s > 0.0f) {
        anchoredPosition_ += (screenPoint - place().centre) / s;
    }
}

bool UiRect::contains(const Vector2& screenPoint) const {
    const Placed placed = place();
    const Vector2 offset = screenPoint - placed.centre;
    const Vector2 half = placed.size * 0.5f;
    return std::fabs(offset.x) <= half.x && std::fabs(offset.y) <= half.y;
}

}  // namespace engine
