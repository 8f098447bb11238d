#include "game/puzzles/Riddles.h"

#include "engine/animation/DataRecord.h"

std::string engine::FieldCodec<Riddles>::read(const Json& data, Riddles& out,
                                              LoadContext& context) {
    Riddles riddle;
    const std::string error = DataRecord(data, context)
                                  .required("Question", riddle.Question)
                                  .required("Answers", riddle.Answers)
                                  .required("CorrectAnswer", riddle.CorrectAnswer)
                                  .error();
    if (!error.empty()) {
        return error;
    }
    // The panel has three answer buttons and one of them must be right.
    if (riddle.Answers.size() != Riddles::kAnswers) {
        return "\"Answers\" expects 3 texts";
    }
    if (riddle.CorrectAnswer < 1 || riddle.CorrectAnswer > 3) {
        return "\"CorrectAnswer\" expects 1, 2 or 3";
    }
    out = std::move(riddle);
    return {};
}

engine::Json engine::FieldCodec<Riddles>::write(const Riddles& riddle) {
    return Json{{"Question", riddle.Question},
                {"Answers", riddle.Answers},
                {"CorrectAnswer", riddle.CorrectAnswer}};
}
