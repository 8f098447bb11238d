#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class PressButton;

// How a pressure plate shows that it is pressed: while the PressButton beside it is pressed,
// its top sits pressedDepth lower and takes the pressed tint, so a player sees the plate held
// from the camera's distance (the plate itself sinks only one step's travel).
class PlateLook : public engine::Behaviour {
    ENGINE_COMPONENT(PlateLook);

public:
    engine::Ref<engine::GameObject> top;
    float pressedDepth = 0.06f;
    engine::Color pressedTint{1.0f, 0.85f, 0.35f, 1.0f};

protected:
    void start() override;
    void update() override;

private:
    engine::Ref<PressButton> button_;
    engine::Vector3 restingTop_;
    engine::Color restingTint_;
    bool shownPressed_ = false;
};

}  // namespace game
