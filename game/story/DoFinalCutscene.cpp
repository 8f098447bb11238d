/*
 * Runs the closing scene as two chained routines. start() looks up the scene's objects by name and
 * calls StartCutscene; PrepareCutscene changes the stage while the screen is black, then starts
 * PlayCutscene, which makes the two transformations and loads the menu. The lookups must come
 * first, because the routines work on the references they fill. The helpers here skip an empty
 * reference, so an object missing from the scene costs its own step and the timetable runs on.
 */
#include "game/story/DoFinalCutscene.h"

#include <string_view>

#include "engine/assets/SceneBuilder.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

#include "game/characters/MovementController.h"
#include "game/flow/LoadScreen.h"

namespace game {

namespace {

engine::GameObject* cutsceneObject(std::string_view name) {
    engine::GameObject* found = engine::GameObject::find(name);
    if (found == nullptr) {
        engine::Log::error("DoFinalCutscene: the scene has no object \"" + std::string(name) +
                           "\"");
    }
    return found;
}

// Copies the marker's pose, so moving the marker later has no effect; a missing marker gives a
// default Pose.
DoFinalCutscene::Pose poseOf(std::string_view name) {
    if (engine::GameObject* marker = cutsceneObject(name)) {
        return {marker->transform().position(), marker->transform().rotation()};
    }
    return {};
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->setActive(active);
    }
}

// Zeroes the two movement parameters but leaves the animator itself running.
void freeze(const engine::Ref<engine::GameObject>& character) {
    if (!character) {
        return;
    }
    if (auto* animator = character->getComponent<engine::Animator>()) {
        animator->setFloat("Horizontal", 0.0f);
        animator->setFloat("Vertical", 0.0f);
    }
}

void stopMoving(const engine::Ref<engine::GameObject>& character) {
    if (character) {
        if (auto* movement = character->getComponent<MovementController>()) {
            movement->setEnabled(false);
        }
    }
}

void placeOn(const engine::Ref<engine::GameObject>& character, const DoFinalCutscene::Pose& pose) {
    if (character) {
        character->transform().setPosition(pose.position);
        character->transform().setRotation(pose.rotation);
    }
}

}  // namespace

void DoFinalCutscene::describe(engine::TypeBuilder<DoFinalCutscene>& t) {
    ENGINE_FIELD(t, _finalCutsceneCamera);
    ENGINE_FIELD(t, magicAuraVfxPrefab);
    ENGINE_FIELD(t, poofTransformationPrefab);
    ENGINE_FIELD(t, bunnyPrefab);
    ENGINE_FIELD(t, princePrefab);
    ENGINE_FIELD(t, finalCutsceneCanvas);
    ENGINE_FIELD(t, continueTxt);
    ENGINE_FIELD(t, loadScreenCanvas);
    ENGINE_FIELD(t, blackImageAnimator);
    ENGINE_FIELD(t, slider);
    ENGINE_METHOD(t, StartCutscene);
    ENGINE_METHOD(t, DisableAndEnableSomeThings);
    ENGINE_METHOD(t, SwitchPlayerAndCompanionPosition);
}

void DoFinalCutscene::start() {
    _mainCamera = cutsceneObject("CameraPivot");
    _player = cutsceneObject("Player(Clone)");
    _companion = cutsceneObject("Companion(Clone)");
    _playerFinalPos = poseOf("PlayerFinalRespawn");
    _companionFinalPos = poseOf("CompanionFinalRespawn");
    _playerInterface = cutsceneObject("PlayerInterface");
    _switcherController = cutsceneObject("SwitcherController");
    // _companionJump is found by position, as the third child of PlayerInterface, so child(2) is
    // asked for only when at least three children exist. Reordering those children would hide a
    // different one.
    if (_playerInterface && _playerInterface->transform().childCount() > 2) {
        _companionJump = _playerInterface->transform().child(2)->gameObject();
    }
    _coin = cutsceneObject("Coin");
    _coinValue = cutsceneObject("CoinsValue");
    _config = cutsceneObject("MenuBtn");
    _floatingJoy = cutsceneObject("Floating Joystick");
    StartCutscene();
}

void DoFinalCutscene::StartCutscene() {
    startRoutine(PrepareCutscene());
}

// 6 + 2 + 2 = 10 seconds pass before PlayCutscene starts. The move and the camera change wait for
// the first 6, so that they happen behind the black image.
engine::Routine DoFinalCutscene::PrepareCutscene() {
    setActive(finalCutsceneCanvas, true);
    fade(true);
    co_await engine::WaitForSeconds{kFadeInSeconds};
    SwitchPlayerAndCompanionPosition();
    DisableAndEnableSomeThings();
    co_await engine::WaitForSeconds{kSettleSeconds};
    fade(false);
    co_await engine::WaitForSeconds{kFadeOutSeconds};
    startRoutine(PlayCutscene());
}

// Despite the name, the two do not trade places: each goes to its own final mark.
void DoFinalCutscene::SwitchPlayerAndCompanionPosition() {
    placeOn(_player, _playerFinalPos);
    placeOn(_companion, _companionFinalPos);
}

void DoFinalCutscene::DisableAndEnableSomeThings() {
    setActive(_finalCutsceneCamera, true);
    for (const engine::Ref<engine::GameObject>* hidden :
         {&_mainCamera, &_switcherController, &_companionJump, &_coin, &_coinValue, &_config,
          &_floatingJoy}) {
        setActive(*hidden, false);
    }
    freeze(_player);
    freeze(_companion);
    stopMoving(_player);
    stopMoving(_companion);
}

// Counted from the start of this routine: the bird's aura comes at 64 s, the prince at 68, the
// mage's aura at 78, the bunny at 84, the fade at 114, the continue text at 120 and the menu load
// at 130. With the 10 s of preparation that makes about 140 s.
engine::Routine DoFinalCutscene::PlayCutscene() {
    co_await engine::WaitForSeconds{kBeforeBirdAura};
    // Held across the wait because changeInto has to destroy this same instance.
    const engine::Ref<engine::GameObject> birdAura = spawnAt(magicAuraVfxPrefab, _companion.get());
    co_await engine::WaitForSeconds{kBirdAura};
    changeInto(_companion.get(), birdAura, princePrefab);
    co_await engine::WaitForSeconds{kBeforeMageAura};
    const engine::Ref<engine::GameObject> mageAura = spawnAt(magicAuraVfxPrefab, _player.get());
    co_await engine::WaitForSeconds{kMageAura};
    changeInto(_player.get(), mageAura, bunnyPrefab);
    co_await engine::WaitForSeconds{kBeforeFinalFade};
    fade(true);
    co_await engine::WaitForSeconds{kFinalFade};
    if (continueTxt) {
        continueTxt->gameObject()->setActive(true);
    }
    co_await engine::WaitForSeconds{kContinueText};
    co_await LoadScreen::loadBehind("Menu", loadScreenCanvas, slider);
}

void DoFinalCutscene::changeInto(engine::GameObject* character,
                                 const engine::Ref<engine::GameObject>& aura,
                                 const engine::TemplateRef& newSelf) {
    spawnAt(poofTransformationPrefab, character);
    if (character != nullptr) {
        // The old character is hidden, not destroyed, so its transform can still give the place
        // for the new self.
        character->setActive(false);
    }
    spawnAt(newSelf, character);
    if (aura) {
        engine::World::current().destroy(*aura);
    }
}

engine::GameObject* DoFinalCutscene::spawnAt(const engine::TemplateRef& prefab,
                                             engine::GameObject* where) {
    // An unset prefab or a missing character spawns nothing; the null result becomes an empty
    // aura, which changeInto skips.
    if (!prefab || where == nullptr) {
        return nullptr;
    }
    return engine::instantiate(prefab, where->transform().position(),
                               where->transform().rotation());
}

// The two flags are set to opposite values together: fade(true) sets FadeIn and clears
// FadeInToOut, fade(false) does the reverse.
void DoFinalCutscene::fade(bool in) {
    if (blackImageAnimator) {
        blackImageAnimator->setBool("FadeIn", in);
        blackImageAnimator->setBool("FadeInToOut", !in);
    }
}

}  // namespace game
