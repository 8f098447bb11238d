#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"

#include "game/ambience/LightingPresets.h"

namespace game {

// The day-night cycle of 180 seconds: every frame it advances the time of day and colours the
// ambient light, the fog and the sun from the presets' gradients, turns the sun about the sky,
// and switches the street lamps (objects tagged "PostLight", their first child is the light) on
// in the evening and off in the morning.
class LightinManagement : public engine::Behaviour {
    ENGINE_COMPONENT(LightinManagement);

public:
    static constexpr float kDayLength = 180.0f;
    static constexpr float kLampsOn = 140.0f;
    static constexpr float kLampsOffFrom = 40.0f;
    static constexpr float kLampsOffTo = 50.0f;
    static constexpr float kSunYaw = 170.0f;

    // Lighting for a position in the day, 0 and 1 at midnight, 0.5 at noon.
    void UpdateLighting(float timePercent);

    engine::Ref<engine::Light> DirectionalLight;
    LightingPresetsRef Preset;
    float timeOfDay = 0.0f;
    bool isActiveLights = false;

protected:
    void awake() override;
    void update() override;

private:
    void switchLamps();
};

}  // namespace game
