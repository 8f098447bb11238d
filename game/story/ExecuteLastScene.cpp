/*
 * Forwards a trigger entry to FinalChapterController::DoSomething, which checks the gems itself;
 * with no controller set, an entry does nothing.
 */
#include "game/story/ExecuteLastScene.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void ExecuteLastScene::describe(engine::TypeBuilder<ExecuteLastScene>& t) {
    ENGINE_FIELD(t, finalChapterController);
}

void ExecuteLastScene::onTriggerEnter(engine::Collider& /*other*/) {
    if (finalChapterController) {
        finalChapterController->DoSomething();
    }
}

}  // namespace game
