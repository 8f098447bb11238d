#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/services/Advertising.h"

#include "game/services/InterstitialAds.h"
#include "game/services/InterstitialAdsLoadNextLevel.h"

namespace game {

// Starts the advertising service with the game's identifier for the running platform and, once
// it is ready, has the ad components load their first advertisement.
class AdsInitializer : public engine::Behaviour, public engine::AdsInitializationListener {
    ENGINE_COMPONENT(AdsInitializer);

public:
    std::string _androidGameId;
    std::string _iOSGameId;
    bool _testMode = true;
    std::string _gameId;
    engine::Ref<InterstitialAds> _interstitialAds;
    engine::Ref<InterstitialAdsLoadNextLevel> _interstitialAdsLoadNextLevel;

    void InitializeAds();
    void onInitializationComplete() override;
    void onInitializationFailed(engine::AdsInitializationError error,
                                const std::string& message) override;

protected:
    void awake() override { InitializeAds(); }
};

}  // namespace game
