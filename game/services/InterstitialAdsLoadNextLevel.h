#pragma once

#include "engine/reflect/Reflect.h"

#include "game/services/InterstitialAdUnit.h"

namespace game {

// On the chapter's "AdsLevelManager": shows an advertisement on every request, then loads the next.
class InterstitialAdsLoadNextLevel : public InterstitialAdUnit {
    ENGINE_COMPONENT(InterstitialAdsLoadNextLevel);

public:
    void ShowAd() override;
};

}  // namespace game
