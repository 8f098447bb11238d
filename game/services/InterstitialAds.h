#pragma once

#include "game/services/InterstitialAdUnit.h"

namespace game {

// Shows an advertisement on every third request, counting requests in the settings store.
class InterstitialAds : public InterstitialAdUnit {
public:
    static constexpr const char* kShowAdsKey = "showAds";

    static void describe(engine::TypeBuilder<InterstitialAds>& t) { describeUnit(t); }

    void ShowAd() override;
};

}  // namespace game
