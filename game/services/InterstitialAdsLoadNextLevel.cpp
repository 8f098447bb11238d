/*
 * Shows an advertisement on each request without counting, then asks for the next one to be
 * loaded.
 */
#include "game/services/InterstitialAdsLoadNextLevel.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void InterstitialAdsLoadNextLevel::describe(engine::TypeBuilder<InterstitialAdsLoadNextLevel>& t) {
    describeUnit(t);
}

void InterstitialAdsLoadNextLevel::ShowAd() {
    showNow();
    LoadAd();
}

}  // namespace game
