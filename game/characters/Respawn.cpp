/*
 * Handles bodies that collide with this object: a character is moved to its own respawn point, the
 * fade is started if the scene has one, and the fall is counted towards the next ad. The count is
 * kept in Settings rather than in a field, so it does not depend on this object's lifetime.
 */
#include "game/characters/Respawn.h"

#include "engine/physics/Collision.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

#include "game/characters/FallFade.h"
#include "game/core/SceneLookup.h"

namespace game {

void Respawn::describe(engine::TypeBuilder<Respawn>& t) {
    ENGINE_FIELD(t, RespawnPlayer);
    ENGINE_FIELD(t, RespawnCompanion);
}

void Respawn::start() {
    _interstitialAdsLoadNextLevel =
        SceneLookup::componentOn<game::InterstitialAdsLoadNextLevel>("AdsLevelManager");
}

void Respawn::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* body = collision.gameObject;
    engine::GameObject* point = nullptr;
    if (body->compareTag("Player")) {
        point = RespawnPlayer.get();
    } else if (body->compareTag("Companion")) {
        point = RespawnCompanion.get();
    } else {
        return;  // boxes and the like stay where they fell, uncounted
    }
    // Only the position: the body keeps its velocity, as the fall left it.
    if (point != nullptr) {
        body->transform().setPosition(point->transform().position());
    }
    if (FallFade* fade = engine::World::current().findComponent<FallFade>()) {
        fade->play();
    }
    countFall();
}

void Respawn::countFall() {
    const int falls = engine::Settings::getInt(kDieTimeKey, 0);
    // The stored count does not yet include this fall, so the ad comes on the fall after
    // kFallsBeforeAd counted ones. Without the ad component the count keeps rising, and the ad is
    // then due at the first fall where the component exists.
    if (falls >= kFallsBeforeAd && _interstitialAdsLoadNextLevel) {
        _interstitialAdsLoadNextLevel->ShowAd();
        engine::Settings::setInt(kDieTimeKey, 0);
    } else {
        engine::Settings::setInt(kDieTimeKey, falls + 1);
    }
}

}  // namespace game
