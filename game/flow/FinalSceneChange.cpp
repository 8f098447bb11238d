/*
 * Takes a character that enters the trigger to the next scene: unlock and save first, then the
 * closing moment, then the load.
 */
#include "game/flow/FinalSceneChange.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/core/FieldChecks.h"
#include "game/core/SaveSystem.h"
#include "game/flow/ChapterComplete.h"
#include "game/flow/ChapterProgress.h"
#include "game/flow/LoadScreen.h"

namespace game {

void FinalSceneChange::describe(engine::TypeBuilder<FinalSceneChange>& t) {
    ENGINE_FIELD(t, _sceneName, checks::listedSceneName);
    ENGINE_FIELD(t, loadScreenCanvas);
    ENGINE_FIELD(t, slider);
    ENGINE_METHOD(t, LoadLevel);
}

void FinalSceneChange::onTriggerEnter(engine::Collider& other) {
    if (ChapterProgress::isCharacter(*other.gameObject())) {
        LoadLevel(_sceneName);
    }
}

void FinalSceneChange::LoadLevel(const std::string& sceneName) {
    if (leaving_) {
        return;
    }
    // Set before any work, so the second character entering the trigger neither saves again nor
    // starts a second routine.
    leaving_ = true;
    // Without a record nothing is saved, but the exit still goes on. The name unlocked is the one
    // asked for, even when the fallback scene is loaded.
    if (std::optional<GameData> record = ChapterProgress::load()) {
        ChapterProgress::unlock(*record, sceneName);
        SaveSystem::SaveGame(*record);
    }
    startRoutine(leave(ChapterProgress::reachableScene(sceneName, *gameObject())));
}

// target is taken by value because the routine outlives the call that starts it, and a reference
// could dangle across the first co_await.
engine::Routine FinalSceneChange::leave(std::string target) {
    co_await ChapterComplete::playOn(*gameObject());
    co_await LoadScreen::loadBehind(std::move(target), loadScreenCanvas, slider);
}

}  // namespace game
