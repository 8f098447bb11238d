/*
 * Advances a clock once a frame and derives the scene's light from it. update looks for the sun
 * while none is set, steps timeOfDay, passes it as a fraction of the day to UpdateLighting and
 * then lets switchLamps compare it with the lamp hours. isActiveLights carries the lamps' state
 * between frames.
 */
#include "game/ambience/LightinManagement.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace game {
namespace {

// Switches the first child of every lamp; false when there is no lamp to switch.
bool setLamps(bool on) {
    const std::vector<engine::GameObject*> lamps =
        engine::GameObject::findGameObjectsWithTag("PostLight");
    for (engine::GameObject* lamp : lamps) {
        if (lamp->transform().childCount() > 0) {
            lamp->transform().child(0)->gameObject()->setActive(on);
        }
    }
    // A lamp without children still counts as found. Only an empty list gives false, which leaves
    // isActiveLights unchanged, so the search repeats next frame.
    return !lamps.empty();
}

}  // namespace

void LightinManagement::describe(engine::TypeBuilder<LightinManagement>& t) {
    ENGINE_FIELD(t, DirectionalLight);
    ENGINE_FIELD(t, Preset);
    ENGINE_FIELD(t, timeOfDay);
    ENGINE_FIELD(t, isActiveLights);
}

void LightinManagement::awake() {
    timeOfDay = std::clamp(timeOfDay, 0.0f, kDayLength);
}

void LightinManagement::update() {
    if (!DirectionalLight) {
        if (engine::GameObject* sun = engine::GameObject::findWithTag("DayNightCycle")) {
            DirectionalLight = sun->getComponent<engine::Light>();
        }
    }
    // Without a preset the clock stands still and the lamps are not switched.
    if (!Preset) {
        return;
    }
    // The remainder carries over midnight: 179.9 plus 0.3 becomes 0.2.
    timeOfDay = std::fmod(timeOfDay + engine::Time::deltaTime(), kDayLength);
    UpdateLighting(timeOfDay / kDayLength);
    switchLamps();
}

// Lamps switched on at 140 stay on through the wrap to 0, until a frame falls strictly between 40
// and 50.
void LightinManagement::switchLamps() {
    // The lamps are searched for only on frames that would switch them.
    if (timeOfDay >= kLampsOn && !isActiveLights) {
        if (setLamps(true)) {
            isActiveLights = true;
        }
    } else if (timeOfDay > kLampsOffFrom && timeOfDay < kLampsOffTo && isActiveLights) {
        if (setLamps(false)) {
            isActiveLights = false;
        }
    }
}

void LightinManagement::UpdateLighting(float timePercent) {
    if (!Preset) {
        return;
    }
    engine::RenderSettings::setAmbientLight(Preset->AmbientColor.evaluate(timePercent));
    engine::RenderSettings::setFogColor(Preset->FogColor.evaluate(timePercent));
    if (DirectionalLight) {
        DirectionalLight->setColor(Preset->DirectionalColor.evaluate(timePercent));
        // The pitch is -90 degrees at 0, 0 at a quarter of the day (45 seconds) and 90 at noon.
        DirectionalLight->transform().setLocalEulerAngles(
            engine::Vector3(timePercent * 360.0f - 90.0f, kSunYaw, 0.0f));
    }
}

}  // namespace game
