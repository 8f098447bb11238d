/*
 * Counts show requests in the settings store and shows an advertisement when the stored count is
 * 2.
 */
#include "game/services/InterstitialAds.h"

#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void InterstitialAds::describe(engine::TypeBuilder<InterstitialAds>& t) {
    describeUnit(t);
}

void InterstitialAds::ShowAd() {
    const int requests = engine::Settings::getInt(kShowAdsKey);
    // From a stored 0, three requests go 0 to 1, 1 to 2, then show and reset to 0.
    if (requests == 2) {
        showNow();
        engine::Settings::setInt(kShowAdsKey, 0);
    } else {
        engine::Settings::setInt(kShowAdsKey, requests + 1);
    }
    LoadAd();
}

}  // namespace game
