#include "game/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"

#include "game/ambience/DontDestroyDayCycle.h"
#include "game/ambience/DontDestroyGameMusic.h"
#include "game/ambience/DontDestroyMusicMenu.h"
#include "game/ambience/LightinManagement.h"
#include "game/ambience/PlaylistManager.h"
#include "game/characters/AnimatorManager.h"
#include "game/characters/BirdFlySound.h"
#include "game/characters/CameraFollowPlayer.h"
#include "game/characters/CompanionFly.h"
#include "game/characters/FootStep.h"
#include "game/characters/MovementController.h"
#include "game/characters/PinchZoom.h"
#include "game/characters/Respawn.h"
#include "game/characters/RotateMap.h"
#include "game/characters/SwitchMovementController.h"
#include "game/characters/Teleport.h"
#include "game/core/ManageFonts.h"
#include "game/core/MultiLanguage.h"
#include "game/economy/CollectCoins.h"
#include "game/economy/LoadCoins.h"
#include "game/economy/StoreManagement.h"
#include "game/flow/FinalSceneChange.h"
#include "game/flow/LoadMaps.h"
#include "game/flow/LoadNextStages.h"
#include "game/flow/MenuGameController.h"
#include "game/flow/MenuInGame.h"
#include "game/flow/ReloadChapter.h"
#include "game/flow/RemoveCoin.h"
#include "game/flow/SceneChange.h"
#include "game/mechanisms/ActivateObject.h"
#include "game/mechanisms/ActivatePortal.h"
#include "game/mechanisms/ActiveBonfire.h"
#include "game/mechanisms/BoxDisableWall.h"
#include "game/mechanisms/DesactivateObject.h"
#include "game/mechanisms/EnableOrDisableBtnStaff.h"
#include "game/mechanisms/MakeAChild.h"
#include "game/mechanisms/MultiSimpleTrigger.h"
#include "game/mechanisms/MultiSimpleTriggerOff.h"
#include "game/mechanisms/ObstaclePush.h"
#include "game/mechanisms/PressButton.h"
#include "game/mechanisms/RotateObject.h"
#include "game/mechanisms/SimpleActiveScript.h"
#include "game/mechanisms/SimpleRotationObject.h"
#include "game/mechanisms/SimpleTranslateObject.h"
#include "game/mechanisms/SimpleTrigger.h"
#include "game/mechanisms/TakeItemsBonfire.h"
#include "game/puzzles/AnswersRiddle.h"
#include "game/puzzles/LightsPuzzle.h"
#include "game/puzzles/LightsPuzzleUIController.h"
#include "game/puzzles/RiddlesManager.h"
#include "game/puzzles/StartRiddles.h"
#include "game/puzzles/TriggerLightPuzzle.h"
#include "game/services/AdsInitializer.h"
#include "game/services/InterstitialAds.h"
#include "game/services/InterstitialAdsLoadNextLevel.h"
#include "game/tilemap/IslandArrival.h"
#include "game/tilemap/TESSARO_ScalerSystem.h"
#include "game/tilemap/TESSARO_TilesMapGenerator.h"
#include "game/services/RManager.h"
#include "game/services/RateUsWindow.h"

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
    registry.add<Respawn>("Respawn");
    registry.add<Teleport>("Teleport");
    registry.add<LoadCoins>("LoadCoins");
    registry.add<CollectCoins>("CollectCoins");
    registry.add<SceneChange>("SceneChange");
    registry.add<FinalSceneChange>("FinalSceneChange");
    registry.add<RemoveCoin>("RemoveCoin");
    registry.add<LoadMaps>("LoadMaps");
    registry.add<LoadNextStages>("LoadNextStages");
    registry.add<LightsPuzzle>("LightsPuzzle");
    registry.add<LightsPuzzleUIController>("LightsPuzzleUIController");
    registry.add<TriggerLightPuzzle>("TriggerLightPuzzle");
    registry.add<RiddlesManager>("RiddlesManager");
    registry.add<AnswersRiddle>("AnswersRiddle");
    registry.add<StartRiddles>("StartRiddles");
    registry.add<TESSARO_TilesMapGenerator>("TESSARO_TilesMapGenerator");
    registry.add<TESSARO_ScalerSystem>("TESSARO_ScalerSystem");
    registry.add<MenuInGame>("MenuInGame");
    registry.add<ReloadChapter>("ReloadChapter");
    registry.add<StoreManagement>("StoreManagement");
    registry.add<RManager>("RManager");
    registry.add<RateUsWindow>("RateUsWindow");
    registry.add<PlaylistManager>("PlaylistManager");
    registry.add<DontDestroyGameMusic>("DontDestroyGameMusic");
    registry.add<DontDestroyMusicMenu>("DontDestroyMusicMenu");
    registry.add<LightinManagement>("LightinManagement");
    registry.add<DontDestroyDayCycle>("DontDestroyDayCycle");
    registry.add<PressButton>("PressButton");
    registry.add<SimpleTranslateObject>("SimpleTranslateObject");
    registry.add<SimpleRotationObject>("SimpleRotationObject");
    registry.add<RotateObject>("RotateObject");
    registry.add<ObstaclePush>("ObstaclePush");
    registry.add<BoxDisableWall>("BoxDisableWall");
    registry.add<MakeAChild>("MakeAChild");
    registry.add<SimpleTrigger>("SimpleTrigger");
    registry.add<MultiSimpleTrigger>("MultiSimpleTrigger");
    registry.add<MultiSimpleTriggerOff>("MultiSimpleTriggerOff");
    registry.add<SimpleActiveScript>("SimpleActiveScript");
    registry.add<ActivateObject>("ActivateObject");
    registry.add<DesactivateObject>("DesactivateObject");
    registry.add<EnableOrDisableBtnStaff>("EnableOrDisableBtnStaff");
    registry.add<ActivatePortal>("ActivatePortal");
    registry.add<TakeItemsBonfire>("TakeItemsBonfire");
    registry.add<ActiveBonfire>("ActiveBonfire");
    registry.add<IslandArrival>("IslandArrival");
}

}  // namespace game
