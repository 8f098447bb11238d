#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/services/Advertising.h"

namespace game {

// What the two interstitial components share: the ad unit for the running platform, loading,
// and the logged answers of the service. They differ only in when a show request shows.
class InterstitialAdUnit : public engine::Behaviour,
                           public engine::AdsLoadListener,
                           public engine::AdsShowListener {
public:
    std::string _androidAdUnitId = "Interstitial_Android";
    std::string _iOsAdUnitId = "Interstitial_iOS";
    std::string _adUnitId;

    template <class T>
    static void describeUnit(engine::TypeBuilder<T>& t) {
        t.field("_androidAdUnitId", &InterstitialAdUnit::_androidAdUnitId)
            .field("_iOsAdUnitId", &InterstitialAdUnit::_iOsAdUnitId)
            .method("LoadAd", &InterstitialAdUnit::LoadAd)
            .method("ShowAd", &InterstitialAdUnit::ShowAd);
    }

    void LoadAd();
    virtual void ShowAd() = 0;

    void onAdLoaded(const std::string& adUnitId) override;
    void onAdFailedToLoad(const std::string& adUnitId, engine::AdsLoadError error,
                          const std::string& message) override;
    void onShowFailure(const std::string& adUnitId, engine::AdsShowError error,
                       const std::string& message) override;
    void onShowStart(const std::string& adUnitId) override;
    void onShowClick(const std::string& adUnitId) override;
    void onShowComplete(const std::string& adUnitId, engine::AdsShowCompletionState state) override;

protected:
    void awake() override;
    // Logs "Showing Ad: " and the unit, and asks the service to show it.
    void showNow();
};

}  // namespace game
