#pragma once

#include "engine/math/Vector2.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

// The place of an interface element on the screen: the position of its centre relative to the
// centre of its parent's rectangle, and its size, in pixels. An object with a Canvas covers the
// whole screen; an element without a parent rectangle is placed relative to the screen.
class UiRect : public Component {
    ENGINE_COMPONENT(UiRect);

public:
    const Vector2& anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(const Vector2& position) { anchoredPosition_ = position; }
    const Vector2& size() const { return size_; }
    void setSize(const Vector2& size) { size_ = size; }

    // Centre and size on the screen, in pixels with the origin bottom-left.
    Vector2 screenCentre() const;
    Vector2 screenSize() const;
    bool contains(const Vector2& screenPoint) const;

private:
    Vector2 anchoredPosition_;
    Vector2 size_{100.0f, 100.0f};
};

}  // namespace engine
