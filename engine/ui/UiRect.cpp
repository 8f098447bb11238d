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

}  // namespace

void UiRect::describe(TypeBuilder<UiRect>& t) {
    ENGINE_FIELD(t, anchoredPosition_);
    ENGINE_FIELD(t, size_);
}

Vector2 UiRect::screenCentre() const {
    if (getComponent<Canvas>() != nullptr) {
        return screenSizeNow() * 0.5f;
    }
    const UiRect* parent = parentRect(*this);
    return (parent != nullptr ? parent->screenCentre() : screenSizeNow() * 0.5f) +
           anchoredPosition_;
}

Vector2 UiRect::screenSize() const {
    return getComponent<Canvas>() != nullptr ? screenSizeNow() : size_;
}

bool UiRect::contains(const Vector2& screenPoint) const {
    const Vector2 offset = screenPoint - screenCentre();
    const Vector2 half = screenSize() * 0.5f;
    return std::fabs(offset.x) <= half.x && std::fabs(offset.y) <= half.y;
}

}  // namespace engine
