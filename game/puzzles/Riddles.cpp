#include "game/puzzles/Riddles.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/DataRecord.h"

std::string engine::FieldCodec<game::Riddles>::read(const Json& data, game::Riddles& out,
                                                    LoadContext& context) {
    game::Riddles riddle;
    const std::string error = DataRecord(data, context)
                                  .required("Question", riddle.Question)
                                  .required("Answers", riddle.Answers)
                                  .required("CorrectAnswer", riddle.CorrectAnswer)
                                  .error();
    if (!error.empty()) {
        return error;
    }
    // The panel has three answer buttons and one of them must be right.
    if (riddle.Answers.size() != game::Riddles::kAnswers) {
        return "\"Answers\" expects 3 texts";
    }
    if (riddle.CorrectAnswer < 1 || riddle.CorrectAnswer > 3) {
        return "\"CorrectAnswer\" expects 1, 2 or 3";
    }
    out = std::move(riddle);
    return {};
}

void engine::FieldCodec<game::Riddles>::write(const game::Riddles& riddle, Json& out) {
    out = Json{{"Question", riddle.Question},
               {"Answers", riddle.Answers},
               {"CorrectAnswer", riddle.CorrectAnswer}};
}
