#include "game/puzzles/Riddles.h"

namespace game {
namespace {

// The panel has three answer buttons and one of them must be right.
std::string threeAnswers(const std::vector<std::string>& answers) {
    return answers.size() == Riddles::kAnswers ? "" : "expects 3 texts";
}

std::string oneOfThree(const int& answer) {
    return answer >= 1 && answer <= 3 ? "" : "expects 1, 2 or 3";
}

}  // namespace

void Riddles::describe(engine::RecordFields<Riddles>& r) {
    r.required("Question", &Riddles::Question)
        .required("Answers", &Riddles::Answers, threeAnswers)
        .required("CorrectAnswer", &Riddles::CorrectAnswer, oneOfThree);
}

}  // namespace game
