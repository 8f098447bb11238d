#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"

class RiddlesManager;

// One answer button of a riddle panel. Each draw tells it whether it holds the right answer.
class AnswersRiddle : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<AnswersRiddle>& t);

    bool isCorrect = false;
    engine::Ref<RiddlesManager> riddleManager;

    // Bound to the button: a right answer rewards, a wrong one draws a new riddle.
    void Answer();
};
