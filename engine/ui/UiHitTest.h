#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Button;
class GameObject;

// Which interface element lies under a point of the screen. The targets are live images with
// their raycast target flag and live buttons, on live canvases; the topmost is the one drawn
// last (a higher canvas sorting order, then later in the hierarchy).
class UiHitTest {
public:
    // The object of the topmost target under the point, or null.
    static GameObject* topmostAt(const Vector2& screenPoint);
    // Whether the point is over the interface (a finger there does not reach the scene).
    static bool isOverInterface(const Vector2& screenPoint) {
        return topmostAt(screenPoint) != nullptr;
    }
    // The button that a press at the point reaches: the one on the topmost target or its
    // nearest ancestor with a button, if that button accepts input; otherwise null.
    static Button* buttonAt(const Vector2& screenPoint);
};

}  // namespace engine
