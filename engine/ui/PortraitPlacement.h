#pragma once

#include "engine/math/Vector2.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Another place for an interface element on an upright screen (taller than wide), where the
// layout made for a wide screen would crowd it: a dialogue box lifted above the corner buttons,
// cards stacked instead of side by side. The element's UiRect takes this anchoredPosition while
// the screen is upright and its own again once the screen is wide. With a sideMargin it also
// spans its parent's width less that margin on each side while upright (a menu's buttons filling
// a narrow screen); without one, its anchors and size stay.
class PortraitPlacement : public Behaviour {
    ENGINE_COMPONENT(PortraitPlacement);

public:
    Vector2 anchoredPosition;
    float sideMargin = 0.0f;  // reference pixels; 0 keeps the element's own width

    static bool screenIsUpright();

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void follow();

    // The element's own place, for a wide screen.
    Vector2 widePosition_;
    Vector2 wideSize_;
    Vector2 wideAnchorMin_;
    Vector2 wideAnchorMax_;
    bool upright_ = false;
};

}  // namespace engine
