#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include "game/services/InterstitialAdsLoadNextLevel.h"

namespace game {

// On the catching surface under a chapter's walkable ground: a character landing on it is put
// back at its respawn point. Falls are counted in the settings store across chapters and
// launches, and every sixth one asks for an advertisement.
class Respawn : public engine::Behaviour {
    ENGINE_COMPONENT(Respawn);

public:
    static constexpr const char* kDieTimeKey = "dieTime";
    // Falls counted before the next one asks for an advertisement.
    static constexpr int kFallsBeforeAd = 5;

    engine::Ref<engine::GameObject> RespawnPlayer;
    engine::Ref<engine::GameObject> RespawnCompanion;
    engine::Ref<game::InterstitialAdsLoadNextLevel> _interstitialAdsLoadNextLevel;

    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void start() override;

private:
    void countFall();
};

}  // namespace game
