/*
 * Passes a click on an answer button to its riddle station, which rewards it or draws another
 * riddle, after the result has been shown to the player.
 */
#include "game/puzzles/AnswersRiddle.h"

#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/puzzles/ChallengeResultLine.h"
#include "game/puzzles/RiddlesManager.h"

namespace game {

void AnswersRiddle::describe(engine::TypeBuilder<AnswersRiddle>& t) {
    ENGINE_FIELD(t, riddleManager);
    ENGINE_METHOD(t, Answer);
}

void AnswersRiddle::Answer() {
    RiddlesManager* station = riddleManager.get();
    if (station == nullptr) {
        engine::Log::error("AnswersRiddle on \"" + gameObject()->name() +
                           "\": riddleManager is not set; the answer goes nowhere");
        return;
    }
    // Reported before the station acts, while isCorrect still describes the answer that was
    // clicked.
    ChallengeResultLine::report(isCorrect);
    if (isCorrect) {
        station->correct();
    } else {
        station->generateRiddle();
    }
}

}  // namespace game
