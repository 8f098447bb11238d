/*
 * Turns the script commands about visible things into a ScriptCommand, and clicks a button found
 * by its visible text. parseLookingCommand picks the parser by verb; the parser cuts the rest of
 * the line into trimmed views and copies them into the command's own strings, so the line need not
 * live on. Later, when the command is run, clickButtonShowing gathers the buttons whose labels
 * match and clicks only if there is exactly one.
 */
#include "engine/automation/LookingCommands.h"

#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Gives one piece more than there are separators, so empty text still yields one empty piece. The
// pieces are views into text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator)) {
        pieces.push_back(trimmed(text.substr(0, at)));
        text.remove_prefix(at + 1);
    }
    pieces.push_back(trimmed(text));
    return pieces;
}

std::string parseWatch(std::string_view rest, ScriptCommand& command) {
    command.kind = ScriptCommand::Kind::WatchFlares;
    for (std::string_view word : split(trimmed(rest), ' ')) {
        // Two spaces in a row leave an empty piece between two pairs, which is no fault.
        if (word.empty()) {
            continue;
        }
        // The first '=' divides the word, so "A=B=C" pairs "A" with "B=C". A word such as "=B" or
        // "A=" drops the pairs read so far, and the empty list then yields the message.
        const auto equals = word.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == word.size()) {
            command.watches.clear();
            break;
        }
        command.watches.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
    return command.watches.empty() ? "expects \"watch-flares LAMP=BUTTON ...\"" : std::string{};
}

std::string parseClickText(std::string_view rest, ScriptCommand& command) {
    command.kind = ScriptCommand::Kind::ClickText;
    for (std::string_view text : split(trimmed(rest), '|')) {
        // One empty piece refuses the whole command: "Yes | No" gives two texts, "Yes |" gives
        // none.
        if (text.empty()) {
            command.texts.clear();
            break;
        }
        command.texts.emplace_back(text);
    }
    return command.texts.empty() ? "expects \"click-text TEXT [| TEXT ...]\"" : std::string{};
}

// Whether a live label on the object or below it shows one of the texts.
bool shows(const GameObject& object, const std::vector<std::string>& texts) {
    for (const Label* label : object.getComponentsInChildren<Label>()) {
        if (!label->isLive()) {
            continue;
        }
        for (const std::string& text : texts) {
            if (label->text() == text) {
                return true;
            }
        }
    }
    return false;
}

std::string listed(const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& text : texts) {
        list += (list.empty() ? "\"" : ", \"") + text + "\"";
    }
    return list;
}

}  // namespace

std::optional<std::string> parseLookingCommand(std::string_view verb, std::string_view rest,
                                               ScriptCommand& command) {
    if (verb == "watch-flares") {
        return parseWatch(rest, command);
    }
    if (verb == "answer-lights") {
        command.kind = ScriptCommand::Kind::AnswerLights;
        return trimmed(rest).empty() ? std::string{} : "expects nothing after \"answer-lights\"";
    }
    if (verb == "click-text") {
        return parseClickText(rest, command);
    }
    return std::nullopt;
}

std::optional<std::string> clickButtonShowing(const std::vector<std::string>& texts) {
    std::vector<Button*> showing;
    for (Button* button : World::current().findAllComponents<Button>(false)) {
        if (button->acceptsInput() && shows(*button->gameObject(), texts)) {
            showing.push_back(button);
        }
    }
    if (showing.empty()) {
        return "no button that takes input shows " + listed(texts);
    }
    // With several matches the click would depend on the order of the search, so none is clicked.
    if (showing.size() > 1) {
        return std::to_string(showing.size()) + " buttons show " + listed(texts) + ", \"" +
               showing[0]->gameObject()->name() + "\" and \"" + showing[1]->gameObject()->name() +
               "\" among them";
    }
    showing.front()->click();
    return std::nullopt;
}

}  // namespace engine
