#include "game/puzzles/AnswersRiddle.h"

#include "engine/platform/Log.h"

#include "game/puzzles/RiddlesManager.h"

void AnswersRiddle::describe(engine::TypeBuilder<AnswersRiddle>& t) {
    t.field("riddleManager", &AnswersRiddle::riddleManager)
        .method("Answer", &AnswersRiddle::Answer);
}

void AnswersRiddle::Answer() {
    RiddlesManager* station = riddleManager.get();
    if (station == nullptr) {
        engine::Log::error("AnswersRiddle on \"" + gameObject()->name() +
                           "\": riddleManager is not set; the answer goes nowhere");
        return;
    }
    if (isCorrect) {
        station->correct();
    } else {
        station->generateRiddle();
    }
}
