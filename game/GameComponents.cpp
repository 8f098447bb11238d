#include "game/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/characters/AnimatorManager.h"
#include "game/characters/BirdFlySound.h"
#include "game/characters/CameraFollowPlayer.h"
#include "game/characters/CompanionFly.h"
#include "game/characters/FootStep.h"
#include "game/characters/MovementController.h"
#include "game/characters/PinchZoom.h"
#include "game/characters/RotateMap.h"
#include "game/characters/SwitchMovementController.h"
#include "game/core/ManageFonts.h"
#include "game/core/MultiLanguage.h"
#include "game/flow/MenuGameController.h"
#include "game/services/AdsInitializer.h"
#include "game/services/InterstitialAds.h"
#include "game/services/InterstitialAdsLoadNextLevel.h"

namespace game {

void registerGameComponents() {
    [[maybe_unused]] engine::ComponentRegistry& registry = engine::ComponentRegistry::instance();
    registry.add<MovementController>("MovementController");
    registry.add<AnimatorManager>("AnimatorManager");
    registry.add<FootStep>("FootStep");
    registry.add<BirdFlySound>("BirdFlySound");
    registry.add<SwitchMovementController>("SwitchMovementController");
    registry.add<CompanionFly>("CompanionFly");
    registry.add<CameraFollowPlayer>("CameraFollowPlayer");
    registry.add<RotateMap>("RotateMap");
    registry.add<PinchZoom>("PinchZoom");
    registry.add<MultiLanguage>("MultiLanguage");
    registry.add<ManageFonts>("ManageFonts");
    registry.add<MenuGameController>("MenuGameController");
    registry.add<AdsInitializer>("AdsInitializer");
    registry.add<InterstitialAds>("InterstitialAds");
    registry.add<InterstitialAdsLoadNextLevel>("InterstitialAdsLoadNextLevel");
}

}  // namespace game
