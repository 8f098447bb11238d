#pragma once

#include <string>
#include <vector>

#include "engine/reflect/RecordFields.h"

namespace game {

// One multiple-choice riddle: the question, its three answers in button order and the number of
// the right one, counted from 1.
struct Riddles {
    static constexpr std::size_t kAnswers = 3;

    Riddles() = default;
    Riddles(std::string question, std::vector<std::string> ask, int correctAsk)
        : Question(std::move(question)), Answers(std::move(ask)), CorrectAnswer(correctAsk) {}

    std::string Question;
    std::vector<std::string> Answers;
    int CorrectAnswer = 0;

    bool operator==(const Riddles&) const = default;

    // In data: {"Question": "...", "Answers": ["...", "...", "..."], "CorrectAnswer": 1}.
    static void describe(engine::RecordFields<Riddles>& r);
};

}  // namespace game
