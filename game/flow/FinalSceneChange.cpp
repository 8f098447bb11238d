#include "game/flow/FinalSceneChange.h"

#include "engine/physics/Collider.h"

#include "game/flow/ChapterProgress.h"
#include "game/flow/LoadScreen.h"

void FinalSceneChange::describe(engine::TypeBuilder<FinalSceneChange>& t) {
    t.field("_sceneName", &FinalSceneChange::_sceneName)
        .field("loadScreenCanvas", &FinalSceneChange::loadScreenCanvas)
        .field("slider", &FinalSceneChange::slider)
        .method("LoadLevel", &FinalSceneChange::LoadLevel);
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
    leaving_ = true;
    if (std::optional<GameData> record = ChapterProgress::load()) {
        ChapterProgress::unlock(*record, sceneName);
        ChapterProgress::save(*record);
    }
    startRoutine(LoadScreen::loadBehind(ChapterProgress::reachableScene(sceneName, *gameObject()),
                                        loadScreenCanvas, slider));
}
