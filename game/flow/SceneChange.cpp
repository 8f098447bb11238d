/*
 * Brings the player and the companion into the chapter and takes them out of it again. At start
 * both are spawned at their respawn points and the companion is dressed in the saved skin. When a
 * character enters the trigger, LoadLevel() saves the unlocked chapter and the coins, then starts
 * leave(), which plays the chapter's completion, shows the ad and loads the next scene. The save
 * comes first because the finished load replaces this scene and its routine.
 */
#include "game/flow/SceneChange.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include "game/core/FieldChecks.h"
#include "game/core/SaveSystem.h"
#include "game/core/SceneLookup.h"
#include "game/economy/CoinLabel.h"
#include "game/flow/ChapterComplete.h"
#include "game/flow/ChapterProgress.h"
#include "game/flow/LoadScreen.h"

namespace game {

void SceneChange::describe(engine::TypeBuilder<SceneChange>& t) {
    ENGINE_FIELD(t, _playerPrefab).required();
    ENGINE_FIELD(t, _companionPrefab).required();
    ENGINE_FIELD(t, _sceneName, checks::listedSceneName).required();
    ENGINE_FIELD(t, respawnPositionPlayer).required();
    ENGINE_FIELD(t, respawnPositionCompanion).required();
    ENGINE_FIELD(t, loadScreenCanvas);
    ENGINE_FIELD(t, slider);
    ENGINE_METHOD(t, LoadLevel);
}

void SceneChange::start() {
    _player = spawnAt(_playerPrefab, respawnPositionPlayer, "_playerPrefab");
    // A companion that was not spawned passes through as null, so the skin step needs no separate
    // test here.
    _companion =
        loadCompanionSkin(spawnAt(_companionPrefab, respawnPositionCompanion, "_companionPrefab"));
    coinValueUI = CoinLabel::find("SceneChange");
    _interstitialAdsLoadNextLevel =
        SceneLookup::componentOn<game::InterstitialAdsLoadNextLevel>("AdsLevelManager");
}

engine::GameObject* SceneChange::spawnAt(const engine::TemplateRef& prefab,
                                         const engine::Ref<engine::GameObject>& point,
                                         const char* role) {
    if (!prefab || !point) {
        engine::Log::error("SceneChange on \"" + gameObject()->name() + "\": " + role +
                           " or its respawn point is not set; that character is not spawned");
        return nullptr;
    }
    engine::GameObject* character = engine::instantiate(prefab, &point->transform());
    if (character != nullptr) {
        // Places the character explicitly at the point's position, whatever instantiate() did with
        // the transform it was given.
        character->transform().setPosition(point->transform().position());
    }
    return character;
}

engine::GameObject* SceneChange::loadCompanionSkin(engine::GameObject* companion) {
    if (companion == nullptr) {
        return nullptr;
    }
    const GameData record = SaveSystem::LoadGame().takeRecordOr(GameData::defaultRecord());
    dressCompanion(*companion, record.companionSkin.value_or(""));
    return companion;
}

void SceneChange::dressCompanion(engine::GameObject& companion, const std::string& skin) {
    // Child 0 is the body and child 1 the face; the same skin name is looked up in both material
    // folders.
    dress(companion, 0, "BodyMaterial/" + skin);
    dress(companion, 1, "FaceMaterial/" + skin);
}

void SceneChange::dress(engine::GameObject& companion, std::size_t child,
                        const std::string& materialPath) {
    std::string error;
    engine::MaterialRef material = engine::Material::load(materialPath, error);
    engine::Log::info(material ? materialPath : error);
    // The child count is checked first, so a companion with too few children ends in the logged
    // error below instead of an out-of-range child.
    engine::MeshRenderer* renderer =
        child < companion.transform().childCount()
            ? companion.transform().child(child)->gameObject()->getComponent<engine::MeshRenderer>()
            : nullptr;
    if (renderer == nullptr) {
        engine::Log::error("The bird \"" + companion.name() + "\" has no renderer on its child " +
                           std::to_string(child) + " for " + materialPath);
        return;
    }
    // A skin without resources leaves the renderer without a material rather than the old one.
    renderer->setMaterial(std::move(material));
}

void SceneChange::onTriggerEnter(engine::Collider& other) {
    if (ChapterProgress::isCharacter(*other.gameObject())) {
        LoadLevel(_sceneName);
    }
}

void SceneChange::LoadLevel(const std::string& sceneName) {
    if (leaving_) {
        return;
    }
    // Set before saving and before the routine starts, so a second character entering while the
    // completion plays neither saves again nor starts another load.
    leaving_ = true;
    // Without a record nothing is saved, but the chapter is still left.
    if (std::optional<GameData> record = ChapterProgress::load()) {
        ChapterProgress::unlock(*record, sceneName);
        // The label holds the whole balance: the saved one plus every coin collected here.
        if (coinValueUI) {
            // The balance is replaced, not added to: with 40 saved and 5 collected the label reads
            // 45, and adding would store 85. A label that cannot be read leaves the saved coins as
            // they are.
            if (const std::optional<std::int64_t> coins = CoinLabel::read(*coinValueUI)) {
                record->coins = *coins;
            }
        }
        SaveSystem::SaveGame(*record);
    }
    // The save unlocks the scene that was asked for, while the load goes to whatever
    // reachableScene() returns for it.
    startRoutine(leave(ChapterProgress::reachableScene(sceneName, *gameObject())));
}

// The target is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's temporary would dangle after the first co_await.
engine::Routine SceneChange::leave(std::string target) {
    co_await ChapterComplete::playOn(*gameObject());
    // Chapters without the ad object go straight on to the load. ShowAd() is not awaited, so the
    // load does not wait for it.
    if (_interstitialAdsLoadNextLevel) {
        _interstitialAdsLoadNextLevel->ShowAd();
    }
    co_await LoadScreen::loadBehind(std::move(target), loadScreenCanvas, slider);
}

}  // namespace game
