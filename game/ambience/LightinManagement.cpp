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

// A chapter without lamps is looked at again this often, in case its lamps come later.
constexpr float kLampSearchSeconds = 1.0f;

engine::Color atLeast(const engine::Color& c, const engine::Color& floor) {
    return {std::max(c.r, floor.r), std::max(c.g, floor.g), std::max(c.b, floor.b), c.a};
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

bool LightinManagement::lampsLitAt(float time) {
    return time >= kLampsOn || time <= kLampsOffFrom;
}

// The lamps switch in the evening and in the morning; a chapter's own lamps (a new chapter, a
// restart) take the state of the time as they come. A lamp put out by hand stays out until the
// next switch.
void LightinManagement::switchLamps() {
    const bool lit = lampsLitAt(timeOfDay);
    const bool newChapter = !lampSeen_;
    if (lit == isActiveLights && !newChapter) {
        return;
    }
    if (newChapter && engine::Time::time() < nextLampSearch_) {
        return;
    }
    if (setLamps(lit)) {
        isActiveLights = lit;
    } else {
        nextLampSearch_ = engine::Time::time() + kLampSearchSeconds;
    }
}

bool LightinManagement::setLamps(bool on) {
    const std::vector<engine::GameObject*> lamps =
        engine::GameObject::findGameObjectsWithTag("PostLight");
    for (engine::GameObject* lamp : lamps) {
        if (lamp->transform().childCount() > 0) {
            lamp->transform().child(0)->gameObject()->setActive(on);
        }
    }
    lampSeen_ = lamps.empty() ? nullptr : lamps.front();
    return !lamps.empty();
}

void LightinManagement::UpdateLighting(float timePercent) {
    if (!Preset) {
        return;
    }
    engine::RenderSettings::setAmbientLight(
        atLeast(Preset->AmbientColor.evaluate(timePercent), kMoonlightAmbient));
    engine::RenderSettings::setFogColor(Preset->FogColor.evaluate(timePercent));
    if (DirectionalLight) {
        DirectionalLight->setColor(
            atLeast(Preset->DirectionalColor.evaluate(timePercent), kMoonlight));
        // Below the horizon the sun would light the ground from beneath: the moon, opposite it,
        // shines from above instead.
        float elevation = timePercent * 360.0f - 90.0f;
        if (elevation < 0.0f || elevation > 180.0f) {
            elevation += 180.0f;
        }
        DirectionalLight->transform().setLocalEulerAngles(
            engine::Vector3(elevation, kSunYaw, 0.0f));
    }
}

}  // namespace game
