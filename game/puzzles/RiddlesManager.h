#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Label.h"

#include "game/core/Constants.h"
#include "game/puzzles/Riddles.h"

namespace game {

// The riddles of a riddle station and its reward. The riddles come from the localised riddle
// text that the question label carries when the panel first opens: entries separated by ";",
// each "question-answer 1-answer 2-answer 3-number". A right answer switches what the designer
// listed and moves the station to its next location, or at the last one retires it.
class RiddlesManager : public engine::Behaviour {
    ENGINE_COMPONENT(RiddlesManager);

public:
    // The languages' display names the panel title is chosen by.
    static constexpr std::string_view PORTUGUESE = Constants::PORTUGUESE;
    static constexpr std::string_view ENGLISH = Constants::ENGLISH;
    static constexpr std::string_view CHINESE = Constants::CHINESE;
    static constexpr std::string_view SPANISH = Constants::SPANISH;
    static constexpr std::string_view JAPANESE = Constants::JAPANESE;
    static constexpr float kSecondsBeforeParse = 0.01f;
    // The longest riddle entry read (question, answers and number): a riddle that fits the panel
    // is a few hundred bytes in any language; a longer one is skipped with a log line.
    static constexpr std::size_t kMaxEntryBytes = 4096;

    // The panel's title in a language (by display name); nothing for any other language.
    static std::optional<std::string_view> titleIn(std::string_view language);
    // Parses a riddle text, appending every well-formed entry to into and logging the number of
    // entries and each entry's question. Entries of any other shape are skipped.
    static void parseRiddleText(const std::string& text, std::vector<Riddles>& into);
    // Removes arr's element at index; the later ones move one place forward.
    template <class T>
    static void RemoveAt(std::vector<T>& arr, std::size_t index) {
        arr.erase(arr.begin() + static_cast<std::ptrdiff_t>(index));
    }

    std::vector<Riddles> riddles;
    std::vector<engine::Ref<engine::GameObject>> options;
    int currentRiddle = 0;
    engine::Ref<engine::Label> QuestionTxt;
    engine::Ref<engine::Label> TitleTxt;
    std::vector<engine::Ref<engine::GameObject>> _eventObjects;
    std::vector<bool> enableOrDisable;
    std::vector<engine::Ref<engine::Behaviour>> _eventScript;
    std::vector<bool> enableOrDisableScript;
    std::vector<engine::Ref<engine::GameObject>> nextLocations;

    void correct();
    void incorrect();
    void setRiddles();
    void generateRiddle();
    void SetAnswers();
    engine::Routine WaitSecondsForSetRiddle();

protected:
    void start() override;

private:
    void hideStartButton();
    // Gives the first count entries of _eventObjects and _eventScript their listed states.
    void switchObjects(std::size_t count);
    void switchScripts(std::size_t count);
    void closeWithoutRiddles();
    std::string where() const;
};

}  // namespace game
