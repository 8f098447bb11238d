/*
 * Writes the enabled value under the three gem keys when it starts. FinalChapterController copies
 * them in its own start(), so they must be stored before that runs.
 */
#include "game/story/FinalChapterTest.h"

#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/EnableGemAnimatorParticle.h"
#include "game/story/FinalChapterController.h"

namespace game {

void FinalChapterTest::describe(engine::TypeBuilder<FinalChapterTest>& /*t*/) {}

void FinalChapterTest::start() {
    for (const std::string_view key : FinalChapterController::kGemKeys) {
        engine::Settings::setString(key, EnableGemAnimatorParticle::ENABLED);
    }
}

}  // namespace game
