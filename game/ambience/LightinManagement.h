#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Light.h"
#include "engine/scene/Behaviour.h"

#include "game/ambience/LightingPresets.h"

namespace game {

// The day-night cycle of 180 seconds: every frame it advances the time of day and colours the
// ambient light, the fog and the sun from the presets' gradients, turns the sun about the sky,
// and switches the street lamps (objects tagged "PostLight", their first child is the light) on
// in the evening and off in the morning. At night the moon takes the sun's place (from the other
// side of the sky) and the colours never fall below a moonlight floor, so the ground and the
// characters stay readable; a chapter's lamps take their state from the time as it loads.
class LightinManagement : public engine::Behaviour {
    ENGINE_COMPONENT(LightinManagement);

public:
    static constexpr float kDayLength = 180.0f;
    static constexpr float kLampsOn = 140.0f;
    static constexpr float kLampsOffFrom = 40.0f;
    static constexpr float kLampsOffTo = 50.0f;
    static constexpr float kSunYaw = 170.0f;
    // The darkest the ambient light and the sun (or moon) ever get.
    static constexpr engine::Color kMoonlightAmbient{0.3f, 0.33f, 0.45f, 1.0f};
    static constexpr engine::Color kMoonlight{0.3f, 0.34f, 0.5f, 1.0f};

    // Whether the lamps are lit at this time of day: from the evening on through midnight to
    // the morning.
    static bool lampsLitAt(float timeOfDay);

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
    // Lights or puts out every lamp of the chapter; false when it has none.
    bool setLamps(bool on);

    engine::Ref<engine::GameObject> lampSeen_;  // a lamp of the chapter the state was set in
    float nextLampSearch_ = 0.0f;               // a chapter without lamps is searched again then
};

}  // namespace game
