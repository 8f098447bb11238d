/*
 * Turns the localised text on a question label into riddles, shows one at random on the answer
 * buttons and carries out what a right answer brings. setRiddles starts a routine that waits
 * briefly, parses the label into riddles and calls generateRiddle, which stores the index in
 * currentRiddle before SetAnswers reads it. A wrong answer draws again through incorrect. A right
 * one goes to correct, which uses up the front entries of nextLocations and the event lists
 * together, so the order of these lists decides what happens at each location.
 */
#include "game/puzzles/RiddlesManager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/localization/LocalizationService.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/mechanisms/Wiring.h"
#include "game/puzzles/AnswersRiddle.h"
#include "game/puzzles/StartRiddles.h"

namespace game {

namespace {

// Splits at every separator, keeping empty pieces: "a;" gives "a" and "".
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t begin = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, begin)) {
        pieces.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    // The rest after the last separator is a piece too, so there is always one more piece than
    // separators, and an empty text gives one empty piece.
    pieces.push_back(text.substr(begin));
    return pieces;
}

// Every occurrence of piece taken out, left to right, in one pass.
std::string removeAll(const std::string& text, const std::string& piece) {
    // find with an empty piece would match at begin each time without moving on, and the loop
    // below would not end.
    if (piece.empty()) {
        return text;
    }
    std::string kept;
    kept.reserve(text.size());
    std::size_t begin = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, begin)) {
        kept.append(text, begin, at - begin);
        begin = at + piece.size();
    }
    kept.append(text, begin);
    return kept;
}

std::string removeDigits(std::string text) {
    std::erase_if(text, [](char c) { return c >= '0' && c <= '9'; });
    return text;
}

// The number of the right answer: a whole number with blanks around it allowed.
std::optional<int> readNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "2x" leaves end short of the
    // text's end and is refused, and a number too large for int sets ec.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The question at the start of an entry (the run before its first "-"), or else, when the entry
// starts with "-", its first digit; empty when there is neither. A plain scan: the text is
// content, and nothing in it may make reading it cost more than its length.
std::string leadingPart(const std::string& entry) {
    if (!entry.empty() && entry.front() != '-') {
        return entry.substr(0, entry.find('-'));
    }
    const std::size_t digit = entry.find_first_of("0123456789");
    return digit == std::string::npos ? std::string{} : entry.substr(digit, 1);
}

}  // namespace

void RiddlesManager::describe(engine::TypeBuilder<RiddlesManager>& t) {
    t.field("riddles", &RiddlesManager::riddles)
        .field(
            "options", &RiddlesManager::options,
            +[](const std::vector<engine::Ref<engine::GameObject>>& buttons) {
                return buttons.size() == Riddles::kAnswers
                           ? std::string{}
                           : std::string("expects the 3 answer buttons");
            })
        .field("QuestionTxt", &RiddlesManager::QuestionTxt)
        .field("TitleTxt", &RiddlesManager::TitleTxt)
        .field("_eventObjects", &RiddlesManager::_eventObjects)
        .field("enableOrDisable", &RiddlesManager::enableOrDisable)
        .field("_eventScript", &RiddlesManager::_eventScript)
        .field("enableOrDisableScript", &RiddlesManager::enableOrDisableScript)
        .field("nextLocations", &RiddlesManager::nextLocations)
        .method("correct", &RiddlesManager::correct)
        .method("incorrect", &RiddlesManager::incorrect)
        .method("setRiddles", &RiddlesManager::setRiddles)
        .method("generateRiddle", &RiddlesManager::generateRiddle);
}

std::optional<std::string_view> RiddlesManager::titleIn(std::string_view language) {
    if (language == PORTUGUESE) {
        return "Decifre o enigma";
    }
    if (language == ENGLISH) {
        return "Decipher the riddle";
    }
    if (language == SPANISH) {
        return "Descifrar el acertijo";
    }
    if (language == CHINESE) {
        return "解谜";
    }
    if (language == JAPANESE) {
        return "なぞなぞを解読する";
    }
    return std::nullopt;
}

void RiddlesManager::start() {
    const std::optional<std::string_view> title =
        titleIn(engine::LocalizationService::instance().currentLanguage());
    if (title && TitleTxt) {
        TitleTxt->setText(std::string(*title));
    }
}

std::string RiddlesManager::where() const {
    return "RiddlesManager on \"" + gameObject()->name() + "\"";
}

// Traced for "Who?-A-B-C-2": the question "Who?" is taken out, leaving "-A-B-C-2", which splits
// into "", "A", "B", "C" and "2". The last piece gives the number 2. With the digits gone,
// "-A-B-C-" splits into five pieces again, and dropping the empty first and last leaves the three
// answers.
void RiddlesManager::parseRiddleText(const std::string& text, std::vector<Riddles>& into) {
    const std::vector<std::string> entries = split(text, ';');
    engine::Log::info(std::to_string(entries.size()));
    for (std::size_t index = 0; index < entries.size(); ++index) {
        std::string entry = entries[index];
        if (entry.size() > kMaxEntryBytes) {
            engine::Log::error("Riddle text: entry " + std::to_string(index + 1) + " is " +
                               std::to_string(entry.size()) + " bytes long, more than the " +
                               std::to_string(kMaxEntryBytes) + " an entry may have; skipped");
            continue;
        }
        const std::string question = entry.substr(0, entry.find('-'));
        engine::Log::info(question);
        // Takes the question off, leaving "-answer 1-answer 2-answer 3-number".
        entry = removeAll(entry, leadingPart(entry));
        const std::vector<std::string> parts = split(entry, '-');
        // Five pieces are the empty one before the first "-", three answers and the number. One
        // more "-" inside an answer makes six, and the empty entry after a closing ";" makes one;
        // both are skipped.
        if (parts.size() != 5) {
            continue;
        }
        const std::optional<int> number = readNumber(removeAll(parts[4], ";"));
        // A number that names no button would leave a riddle nobody can answer.
        if (!number || *number < 1 || *number > static_cast<int>(Riddles::kAnswers)) {
            continue;
        }
        std::vector<std::string> answers = split(removeDigits(entry), '-');
        // The later index goes first: erasing 0 first would leave four pieces, and index 4 would
        // then lie past the last one.
        RemoveAt(answers, 4);
        RemoveAt(answers, 0);
        for (std::string& answer : answers) {
            answer = removeAll(answer, "-");
        }
        into.emplace_back(question, std::move(answers), *number);
    }
}

void RiddlesManager::setRiddles() {
    startRoutine(WaitSecondsForSetRiddle());
}

engine::Routine RiddlesManager::WaitSecondsForSetRiddle() {
    // The localisation service fills the question label when the panel first shows.
    co_await engine::WaitForSeconds{kSecondsBeforeParse};
    std::string text;
    if (QuestionTxt) {
        text = QuestionTxt->text();
        QuestionTxt->setText("");
    }
    // Parsed riddles are added behind those already in the list, so riddles set in the scene data
    // keep the panel open even when the label is missing or its text yields none.
    parseRiddleText(text, riddles);
    if (riddles.empty()) {
        closeWithoutRiddles();
        co_return;
    }
    generateRiddle();
    co_await engine::WaitForFrame{};
}

void RiddlesManager::closeWithoutRiddles() {
    engine::Log::error(where() + ": the riddle text in " +
                       engine::LocalizationService::instance().currentLanguage() +
                       " holds no riddle; the riddle panel closes");
    if (StartRiddles* station = getComponent<StartRiddles>()) {
        station->OnClickAnyChoice();
    }
}

void RiddlesManager::generateRiddle() {
    if (riddles.empty()) {
        engine::Log::error(where() + ": no riddle to draw");
        return;
    }
    // The index is used as drawn, so it has to stay below the list's size. Nothing here removes a
    // drawn riddle, so the same one can come up again.
    currentRiddle = engine::Random::range(0, static_cast<int>(riddles.size()));
    if (QuestionTxt) {
        QuestionTxt->setText(riddles[static_cast<std::size_t>(currentRiddle)].Question);
    }
    SetAnswers();
}

void RiddlesManager::SetAnswers() {
    const Riddles& riddle = riddles[static_cast<std::size_t>(currentRiddle)];
    if (options.size() != Riddles::kAnswers) {
        engine::Log::error(where() + ": options holds " + std::to_string(options.size()) +
                           " answer buttons instead of 3");
    }
    // Both bounds are needed, as a wrong number of options is logged but does not stop the
    // filling.
    for (std::size_t i = 0; i < options.size() && i < riddle.Answers.size(); ++i) {
        engine::GameObject* button = options[i].get();
        AnswersRiddle* answer = button != nullptr ? button->getComponent<AnswersRiddle>() : nullptr;
        engine::Label* label =
            button != nullptr && button->transform().childCount() > 0
                ? button->transform().child(0)->gameObject()->getComponent<engine::Label>()
                : nullptr;
        if (answer == nullptr || label == nullptr) {
            engine::Log::error(where() + ": answer button " + std::to_string(i + 1) +
                               " needs an AnswersRiddle and a text label on its child 0");
            continue;
        }
        // The buttons are reused from riddle to riddle, so a mark left by the last one has to go
        // first.
        answer->isCorrect = false;
        label->setText(riddle.Answers[i]);
        // CorrectAnswer counts from 1: a 2 marks the button at index 1.
        if (static_cast<int>(i) + 1 == riddle.CorrectAnswer) {
            answer->isCorrect = true;
        }
    }
}

void RiddlesManager::incorrect() {
    generateRiddle();
}

void RiddlesManager::hideStartButton() {
    if (const StartRiddles* station = getComponent<StartRiddles>()) {
        Wiring::setActive(station->_btnStartRiddle, false);
    }
}

void RiddlesManager::switchObjects(std::size_t count) {
    for (std::size_t i = 0; i < count && i < _eventObjects.size(); ++i) {
        if (i >= enableOrDisable.size()) {
            engine::Log::error(where() + ": enableOrDisable has no flag for _eventObjects entry " +
                               std::to_string(i));
            // Stops at the first entry without a flag: with two objects and one flag, the first is
            // switched and the second stays as it is.
            return;
        }
        Wiring::setActive(_eventObjects[i], enableOrDisable[i]);
    }
}

void RiddlesManager::switchScripts(std::size_t count) {
    for (std::size_t i = 0; i < count && i < _eventScript.size(); ++i) {
        if (i >= enableOrDisableScript.size()) {
            engine::Log::error(where() +
                               ": enableOrDisableScript has no flag for _eventScript entry " +
                               std::to_string(i));
            return;
        }
        if (engine::Behaviour* script = _eventScript[i].get()) {
            script->setEnabled(enableOrDisableScript[i]);
        }
    }
}

// A call uses up one location: with two in nextLocations, the first right answer moves the station
// to the first, the second to the other, and the third takes the path for the last location below.
void RiddlesManager::correct() {
    if (!nextLocations.empty()) {
        hideStartButton();
        if (const engine::GameObject* next = nextLocations.front().get()) {
            transform().setPosition(next->transform().position());
        }
        RemoveAt(nextLocations, 0);
        if (!_eventObjects.empty()) {
            // The front object and its flag leave together, so that the next pair stands at index
            // 0 for the next right answer.
            switchObjects(1);
            RemoveAt(_eventObjects, 0);
            // The flag list may be shorter than the object list, and erasing from an empty vector
            // is undefined.
            if (!enableOrDisable.empty()) {
                RemoveAt(enableOrDisable, 0);
            }
        }
        if (!_eventScript.empty()) {
            switchScripts(1);
            RemoveAt(_eventScript, 0);
            if (!enableOrDisableScript.empty()) {
                RemoveAt(enableOrDisableScript, 0);
            }
        }
        return;
    }
    // The last location: no more zone events, so the start button never comes back.
    if (engine::SphereCollider* zone = getComponent<engine::SphereCollider>()) {
        zone->setEnabled(false);
    }
    hideStartButton();
    // Earlier right answers have shortened the lists, so what is left belongs to the last
    // location: two entries are both switched, any other number gives just the first, and an empty
    // list nothing.
    switchObjects(_eventObjects.size() == 2 ? 2 : 1);
    switchScripts(_eventScript.size() == 2 ? 2 : 1);
}

}  // namespace game
