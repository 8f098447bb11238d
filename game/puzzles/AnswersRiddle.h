#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

class RiddlesManager;

// One answer button of a riddle panel. Each draw tells it whether it holds the right answer.
class AnswersRiddle : public engine::Behaviour {
    ENGINE_COMPONENT(AnswersRiddle);

public:
    bool isCorrect = false;
    engine::Ref<RiddlesManager> riddleManager;

    // Bound to the button: a right answer rewards, a wrong one draws a new riddle.
    void Answer();
};

}  // namespace game
