#pragma once

#include <cmath>

#include "engine/math/Color.h"
#include "engine/render/gl/PixelImage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiRect.h"

namespace engine::testing {

// An interface element's rectangle in image rows (top-down), shrunk by a margin.
struct Box {
    int left, top, right, bottom;
};

inline Box boxOf(const GameObject& object, int screenHeight, int margin = 0) {
    const UiRect& ui = *object.getComponent<UiRect>();
    const Vector2 c = ui.screenCentre();
    const Vector2 s = ui.screenSize();
    return {static_cast<int>(c.x - s.x / 2) + margin,
            screenHeight - static_cast<int>(c.y + s.y / 2) + margin,
            static_cast<int>(c.x + s.x / 2) - margin,
            screenHeight - static_cast<int>(c.y - s.y / 2) - margin};
}

inline bool near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
           std::abs(a.b - b.b) < 0.02f;
}

// Pixels of the box that differ from the colour the text lies on.
inline int inkIn(const PixelImage& image, const Box& box, const Color& background) {
    int ink = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            ink += near(image.at(x, y), background) ? 0 : 1;
        }
    }
    return ink;
}

}  // namespace engine::testing
