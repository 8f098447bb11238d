/*
 * Holds the load and show requests common to the interstitial components. awake() picks the unit,
 * and LoadAd() and showNow() pass it to the advertising service with this object as listener. The
 * service's answers change no state here: failures are logged and the rest is ignored.
 */
#include "game/services/InterstitialAdUnit.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace game {

void InterstitialAdUnit::awake() {
    // Has to run before the first LoadAd() or showNow(), since _adUnitId is empty until then.
    _adUnitId = engine::Platform::isIOS() ? _iOsAdUnitId : _androidAdUnitId;
}

void InterstitialAdUnit::LoadAd() {
    engine::Log::info("Loading Ad: " + _adUnitId);
    engine::Advertising::current().load(_adUnitId, *this);
}

void InterstitialAdUnit::showNow() {
    engine::Log::info("Showing Ad: " + _adUnitId);
    engine::Advertising::current().show(_adUnitId, *this);
}

// The empty callbacks are here because the class overrides the whole listener interface; a
// subclass can still override them.
void InterstitialAdUnit::onAdLoaded(const std::string& /*adUnitId*/) {}

void InterstitialAdUnit::onAdFailedToLoad(const std::string& adUnitId, engine::AdsLoadError error,
                                          const std::string& message) {
    engine::Log::info("Error loading Ad Unit: " + adUnitId + " - " + engine::toString(error) +
                      " - " + message);
}

void InterstitialAdUnit::onShowFailure(const std::string& adUnitId, engine::AdsShowError error,
                                       const std::string& message) {
    engine::Log::info("Error showing Ad Unit " + adUnitId + ": " + engine::toString(error) + " - " +
                      message);
}

void InterstitialAdUnit::onShowStart(const std::string& /*adUnitId*/) {}

void InterstitialAdUnit::onShowClick(const std::string& /*adUnitId*/) {}

void InterstitialAdUnit::onShowComplete(const std::string& /*adUnitId*/,
                                        engine::AdsShowCompletionState /*state*/) {}

}  // namespace game
