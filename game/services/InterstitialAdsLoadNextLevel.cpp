#include "game/services/InterstitialAdsLoadNextLevel.h"

namespace game {

void InterstitialAdsLoadNextLevel::ShowAd() {
    showNow();
    LoadAd();
}

}  // namespace game
