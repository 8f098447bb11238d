#pragma once

#include "engine/math/Vector2.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Another place for an interface element on an upright screen (taller than wide), where the
// layout made for a wide screen would crowd it: a dialogue box lifted above the corner buttons,
// cards stacked instead of side by side. The element's UiRect takes this anchoredPosition while
// the screen is upright and its own again once the screen is wide; its anchors and size stay.
class PortraitPlacement : public Behaviour {
    ENGINE_COMPONENT(PortraitPlacement);

public:
    Vector2 anchoredPosition;

    static bool screenIsUpright();

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void follow();

    Vector2 wide_;  // the element's own position, for a wide screen
    bool upright_ = false;
};

}  // namespace engine
