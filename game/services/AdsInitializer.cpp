/*
 * Picks the game identifier for the platform, starts the advertising service and waits for its
 * answer through the listener callbacks. Loading hangs on the success callback, so a failed start
 * is only logged and loads nothing from here.
 */
#include "game/services/AdsInitializer.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void AdsInitializer::describe(engine::TypeBuilder<AdsInitializer>& t) {
    ENGINE_FIELD(t, _androidGameId);
    ENGINE_FIELD(t, _iOSGameId);
    ENGINE_FIELD(t, _testMode);
    ENGINE_FIELD(t, _interstitialAds);
    ENGINE_FIELD(t, _interstitialAdsLoadNextLevel);
    ENGINE_METHOD(t, InitializeAds);
}

void AdsInitializer::InitializeAds() {
    _gameId = engine::Platform::isIOS() ? _iOSGameId : _androidGameId;
    // The service gets this component as its listener, which is how the two callbacks below are
    // reached.
    engine::Advertising::current().initialize(_gameId, _testMode, *this);
}

void AdsInitializer::onInitializationComplete() {
    engine::Log::info("Ads initialization complete.");
    // Either ad component may be left unset.
    if (_interstitialAds) {
        _interstitialAds->LoadAd();
    }
    if (_interstitialAdsLoadNextLevel) {
        _interstitialAdsLoadNextLevel->LoadAd();
    }
}

void AdsInitializer::onInitializationFailed(engine::AdsInitializationError error,
                                            const std::string& message) {
    engine::Log::info(std::string("Ads initialization failed: ") + engine::toString(error) + " - " +
                      message);
}

}  // namespace game
