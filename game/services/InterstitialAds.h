#pragma once

#include "engine/reflect/Reflect.h"

#include "game/services/InterstitialAdUnit.h"

namespace game {

// Shows an advertisement on every third request, counting requests in the settings store.
class InterstitialAds : public InterstitialAdUnit {
    ENGINE_COMPONENT(InterstitialAds);

public:
    static constexpr const char* kShowAdsKey = "showAds";

    void ShowAd() override;
};

}  // namespace game
