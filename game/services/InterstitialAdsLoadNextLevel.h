#pragma once

#include "game/services/InterstitialAdUnit.h"

namespace game {

// On the chapter's "AdsLevelManager": shows an advertisement on every request, then loads the next.
class InterstitialAdsLoadNextLevel : public InterstitialAdUnit {
public:
    static void describe(engine::TypeBuilder<InterstitialAdsLoadNextLevel>& t) { describeUnit(t); }

    void ShowAd() override;
};

}  // namespace game
