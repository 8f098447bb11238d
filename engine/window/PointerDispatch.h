#pragma once

#include <map>

#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Button;
class GameObject;

// Turns fingers on the screen (the mouse is finger 0) into button presses and clicks: a finger
// going down on a button presses it; lifted over the same button, it clicks it. The finger hits
// the topmost interface element under it that catches pointers (a raycast-target image or a
// button); the button is that element's own or its nearest ancestor's.
class PointerDispatch : public WorldSystem {
public:
    void beginFrame(float deltaTime) override;

    // The button a finger at this screen point would reach, or null.
    static Button* buttonAt(const Vector2& screenPoint);

private:
    std::map<int, Ref<Button>> pressed_;  // by finger id
};

}  // namespace engine
