#include "game/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/ManageFonts.h"
#include "game/core/MultiLanguage.h"
#include "game/services/AdsInitializer.h"
#include "game/services/InterstitialAds.h"
#include "game/services/InterstitialAdsLoadNextLevel.h"

namespace game {

void registerGameComponents() {
    [[maybe_unused]] engine::ComponentRegistry& registry = engine::ComponentRegistry::instance();
    registry.add<MultiLanguage>("MultiLanguage");
    registry.add<ManageFonts>("ManageFonts");
    registry.add<AdsInitializer>("AdsInitializer");
    registry.add<InterstitialAds>("InterstitialAds");
    registry.add<InterstitialAdsLoadNextLevel>("InterstitialAdsLoadNextLevel");
}

}  // namespace game
