/*
 * Fills the component registry with the game's classes and puts the game's static state back to
 * its starting values. The two functions serve an engine context as plain callbacks: the scene
 * fuzz target passes them as registerTypes and resetState, which is why they take no arguments and
 * return nothing. They must be kept in step by hand, since a class that holds a static reference
 * to one of its objects has to appear in both. LightingPresets and Helpers are included only for
 * the reset and are not registered as components.
 */
#include "game/GameComponents.h"

#include "engine/reflect/ComponentRegistry.h"

#include "game/ambience/DontDestroyDayCycle.h"
#include "game/ambience/DontDestroyGameMusic.h"
#include "game/ambience/DontDestroyMusicMenu.h"
#include "game/ambience/GroundRim.h"
#include "game/ambience/LightinManagement.h"
#include "game/ambience/LightingPresets.h"
#include "game/ambience/PlaylistManager.h"
#include "game/characters/AnimatorManager.h"
#include "game/characters/BirdFlySound.h"
#include "game/characters/CameraEase.h"
#include "game/characters/CameraFollowPlayer.h"
#include "game/characters/CompanionFly.h"
#include "game/characters/CompanionPortrait.h"
#include "game/characters/ContactShadow.h"
#include "game/characters/FallFade.h"
#include "game/characters/FootStep.h"
#include "game/characters/Helpers.h"
#include "game/characters/LandingMark.h"
#include "game/characters/MovementController.h"
#include "game/characters/OffScreenPointer.h"
#include "game/characters/PinchZoom.h"
#include "game/characters/Respawn.h"
#include "game/characters/RotateMap.h"
#include "game/characters/SwitchMovementController.h"
#include "game/characters/Teleport.h"
#include "game/core/ManageFonts.h"
#include "game/core/MultiLanguage.h"
#include "game/core/SaveFailureNotice.h"
#include "game/economy/CollectCoins.h"
#include "game/economy/LoadCoins.h"
#include "game/economy/StoreManagement.h"
#include "game/flow/ChapterArrival.h"
#include "game/flow/ChapterComplete.h"
#include "game/flow/ExitPointer.h"
#include "game/flow/FinalSceneChange.h"
#include "game/flow/FloatingMarker.h"
#include "game/flow/GameIntro.h"
#include "game/flow/InterfaceScaleChoice.h"
#include "game/flow/IntroFade.h"
#include "game/flow/KeyBindingRow.h"
#include "game/flow/KeyBindingsWindow.h"
#include "game/flow/KeyHint.h"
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
#include "game/mechanisms/DetectLaser.h"
#include "game/mechanisms/EnableAndDisableButton.h"
#include "game/mechanisms/EnableGemAnimatorParticle.h"
#include "game/mechanisms/EnableOrDisableBtnStaff.h"
#include "game/mechanisms/GemEnable.h"
#include "game/mechanisms/LaserControl.h"
#include "game/mechanisms/LaserUIController.h"
#include "game/mechanisms/MakeAChild.h"
#include "game/mechanisms/MultiSimpleTrigger.h"
#include "game/mechanisms/MultiSimpleTriggerOff.h"
#include "game/mechanisms/ObstaclePush.h"
#include "game/mechanisms/PlateLook.h"
#include "game/mechanisms/PressButton.h"
#include "game/mechanisms/RotateObject.h"
#include "game/mechanisms/SimpleActiveScript.h"
#include "game/mechanisms/SimpleRotationObject.h"
#include "game/mechanisms/SimpleTranslateObject.h"
#include "game/mechanisms/SimpleTrigger.h"
#include "game/mechanisms/TakeItemsBonfire.h"
#include "game/puzzles/AnswersRiddle.h"
#include "game/puzzles/ChallengeResultLine.h"
#include "game/puzzles/GameManager.h"
#include "game/puzzles/LightsPuzzle.h"
#include "game/puzzles/LightsPuzzleUIController.h"
#include "game/puzzles/MusicButtonManagement.h"
#include "game/puzzles/RhythmCalibration.h"
#include "game/puzzles/RhythmOffset.h"
#include "game/puzzles/RiddlesManager.h"
#include "game/puzzles/RuneNoteObject.h"
#include "game/puzzles/RuneScroller.h"
#include "game/puzzles/StartMusicPuzzle.h"
#include "game/puzzles/StartRiddles.h"
#include "game/puzzles/TriggerLightPuzzle.h"
#include "game/services/AdsInitializer.h"
#include "game/services/InterstitialAds.h"
#include "game/services/InterstitialAdsLoadNextLevel.h"
#include "game/services/RManager.h"
#include "game/services/RateUsWindow.h"
#include "game/story/Dialog.h"
#include "game/story/DialogManagement.h"
#include "game/story/DialogPortraits.h"
#include "game/story/DoFinalCutscene.h"
#include "game/story/EnableTip.h"
#include "game/story/ExecuteLastScene.h"
#include "game/story/FinalChapterController.h"
#include "game/story/FinalChapterTest.h"
#include "game/story/HiddenDuringDialogue.h"
#include "game/story/TutorialTips.h"
#include "game/tilemap/IslandArrival.h"
#include "game/tilemap/TESSARO_ScalerSystem.h"
#include "game/tilemap/TESSARO_TilesMapGenerator.h"

namespace game {

// Works through one explicit call per class, so a new component needs both its header above and a
// line here. The template argument must be a complete type, and a forward declaration would not
// do. Nothing is created in a scene by this: the calls only tell the registry which types exist,
// and objects of those types come later, when a scene is built.
void registerGameComponents() {
    // Taken by reference so that the types go into the one shared registry and not into a local
    // copy that ends with this function.
    [[maybe_unused]] engine::ComponentRegistry& registry = engine::ComponentRegistry::instance();
    registry.add<MovementController>();
    registry.add<AnimatorManager>();
    registry.add<FootStep>();
    registry.add<BirdFlySound>();
    registry.add<SwitchMovementController>();
    registry.add<CompanionFly>();
    registry.add<CompanionPortrait>();
    registry.add<ContactShadow>();
    registry.add<LandingMark>();
    registry.add<CameraFollowPlayer>();
    registry.add<OffScreenPointer>();
    registry.add<CameraEase>();
    registry.add<FallFade>();
    registry.add<RotateMap>();
    registry.add<PinchZoom>();
    registry.add<MultiLanguage>();
    registry.add<ManageFonts>();
    registry.add<SaveFailureNotice>();
    registry.add<MenuGameController>();
    registry.add<InterfaceScaleChoice>();
    registry.add<KeyBindingRow>();
    registry.add<KeyBindingsWindow>();
    registry.add<KeyHint>();
    registry.add<GameIntro>();
    registry.add<ChapterArrival>();
    registry.add<ChapterComplete>();
    registry.add<IntroFade>();
    registry.add<AdsInitializer>();
    registry.add<InterstitialAds>();
    registry.add<InterstitialAdsLoadNextLevel>();
    registry.add<Respawn>();
    registry.add<Teleport>();
    registry.add<LoadCoins>();
    registry.add<CollectCoins>();
    registry.add<SceneChange>();
    registry.add<FinalSceneChange>();
    registry.add<FloatingMarker>();
    registry.add<ExitPointer>();
    registry.add<RemoveCoin>();
    registry.add<LoadMaps>();
    registry.add<LoadNextStages>();
    registry.add<LightsPuzzle>();
    registry.add<LightsPuzzleUIController>();
    registry.add<MusicButtonManagement>();
    registry.add<RuneScroller>();
    registry.add<RuneNoteObject>();
    // GameManager also keeps a static instance, which registration leaves alone; resetGameState
    // clears it.
    registry.add<GameManager>();
    registry.add<StartMusicPuzzle>();
    registry.add<RhythmCalibration>();
    registry.add<RhythmOffset>();
    registry.add<TriggerLightPuzzle>();
    // The riddle parser is a static function and needs no registered type, as its fuzz target
    // shows; the entry here is for RiddlesManager as a component in a scene.
    registry.add<RiddlesManager>();
    registry.add<AnswersRiddle>();
    registry.add<StartRiddles>();
    registry.add<ChallengeResultLine>();
    registry.add<TESSARO_TilesMapGenerator>();
    registry.add<TESSARO_ScalerSystem>();
    registry.add<MenuInGame>();
    registry.add<ReloadChapter>();
    registry.add<StoreManagement>();
    registry.add<RManager>();
    registry.add<RateUsWindow>();
    registry.add<PlaylistManager>();
    // This class and the day cycle's keeper describe no fields, yet still belong in the list,
    // because a scene has to name the type before a copy can wake and claim the static instance.
    registry.add<DontDestroyGameMusic>();
    registry.add<DontDestroyMusicMenu>();
    // GroundRim describes width, height and material as its fields and checks that the first two
    // are positive. Renaming such a field changes what scene data has to say, just as renaming a
    // class does.
    registry.add<GroundRim>();
    // The "day-time" script command looks this type up in the current world, so it works only in
    // scenes that hold such a component.
    registry.add<LightinManagement>();
    registry.add<DontDestroyDayCycle>();
    registry.add<PlateLook>();
    registry.add<PressButton>();
    registry.add<SimpleTranslateObject>();
    registry.add<SimpleRotationObject>();
    registry.add<RotateObject>();
    registry.add<ObstaclePush>();
    registry.add<BoxDisableWall>();
    registry.add<MakeAChild>();
    registry.add<SimpleTrigger>();
    registry.add<MultiSimpleTrigger>();
    registry.add<MultiSimpleTriggerOff>();
    registry.add<SimpleActiveScript>();
    registry.add<ActivateObject>();
    registry.add<DesactivateObject>();
    registry.add<EnableOrDisableBtnStaff>();
    registry.add<ActivatePortal>();
    registry.add<TakeItemsBonfire>();
    registry.add<ActiveBonfire>();
    registry.add<IslandArrival>();
    registry.add<LaserControl>();
    registry.add<LaserUIController>();
    registry.add<EnableAndDisableButton>();
    registry.add<DetectLaser>();
    registry.add<GemEnable>();
    registry.add<EnableGemAnimatorParticle>();
    registry.add<TutorialTips>();
    registry.add<EnableTip>();
    registry.add<Dialog>();
    registry.add<DialogManagement>();
    registry.add<DialogPortraits>();
    registry.add<HiddenDuringDialogue>();
    registry.add<FinalChapterController>();
    registry.add<ExecuteLastScene>();
    registry.add<FinalChapterTest>();
    registry.add<DoFinalCutscene>();
}

// Each line resets a different static, so the order among them is free. What matters is that the
// list is complete: a static left out would carry its value from one engine context into the next
// within the same process, and a second run could then behave differently from a first. Any new
// singleton, cache or shared matrix in the game needs its own line here.
void resetGameState() {
    // The keepers pass this reference to KeepAlive when they wake, so a null one means that no
    // copy is kept yet and the next to wake starts afresh. Assigning null only drops the
    // reference; it is not a call to destroy the object, whose end is left to the world that holds
    // it.
    DontDestroyDayCycle::instance = nullptr;
    DontDestroyGameMusic::instance = nullptr;
    DontDestroyMusicMenu::instance = nullptr;
    // This class spells its static with a capital I, unlike the other singletons here.
    TESSARO_ScalerSystem::Instance = nullptr;
    GameManager::instance = nullptr;
    // Presets are held outside any world, so ending a world does not empty them. Clearing them
    // here keeps values cached under one context from being served to another.
    LightingPresets::clearCache();
    // The identity matrix leaves a vector as it is, so (3, 0, 2) stays (3, 0, 2) until something
    // sets another view matrix. Without this line a new context would begin with the turn left by
    // the last scene.
    Helpers::_isoMatrix = engine::Matrix4x4::identity();
}

}  // namespace game
