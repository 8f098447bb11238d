// Feeds arbitrary text to the riddle parser as a riddle text. Besides the sanitizers' own checks
// (no recursion on the input's length: a long entry once overflowed the stack): every riddle read
// has three answers, a right answer that names one of them, and no "-" left in its texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

#include "game/puzzles/RiddlesManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Log::clear();
    std::vector<game::Riddles> riddles;
    game::RiddlesManager::parseRiddleText(text, riddles);
    for (const game::Riddles& riddle : riddles) {
        if (riddle.Answers.size() != game::Riddles::kAnswers || riddle.CorrectAnswer < 1 ||
            riddle.CorrectAnswer > static_cast<int>(game::Riddles::kAnswers) ||
            riddle.Question.find('-') != std::string::npos) {
            std::abort();
        }
        for (const std::string& answer : riddle.Answers) {
            if (answer.find('-') != std::string::npos) {
                std::abort();
            }
        }
    }
    engine::Log::clear();
    return 0;
}
