#include "game/services/AdsInitializer.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace game {

void AdsInitializer::describe(engine::TypeBuilder<AdsInitializer>& t) {
    t.field("_androidGameId", &AdsInitializer::_androidGameId)
        .field("_iOSGameId", &AdsInitializer::_iOSGameId)
        .field("_testMode", &AdsInitializer::_testMode)
        .field("_interstitialAds", &AdsInitializer::_interstitialAds)
        .field("_interstitialAdsLoadNextLevel", &AdsInitializer::_interstitialAdsLoadNextLevel)
        .method("InitializeAds", &AdsInitializer::InitializeAds);
}

void AdsInitializer::InitializeAds() {
    _gameId = engine::Platform::isIOS() ? _iOSGameId : _androidGameId;
    engine::Advertising::current().initialize(_gameId, _testMode, *this);
}

void AdsInitializer::onInitializationComplete() {
    engine::Log::info("Ads initialization complete.");
    if (_interstitialAds) {
        _interstitialAds->LoadAd();
    }
    if (_interstitialAdsLoadNextLevel) {
        _interstitialAdsLoadNextLevel->LoadAd();
    }
}

void AdsInitializer::onInitializationFailed(engine::AdsInitializationError error, const std::string& message) {
    engine::Log::info(std::string("Ads initialization failed: ") + engine::toString(error) + " - " + message);
}

}  // namespace game
