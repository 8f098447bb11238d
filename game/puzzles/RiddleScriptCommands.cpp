/*
 * Adds two script commands that answer a riddle by the text on a button, one by clicking and one
 * by keyboard. Both parsers read the alternatives from the script line and build the same
 * ClickText action, which differs only in its byKeys flag. When polled, the action searches the
 * current world for buttons afresh, insists on exactly one match and then clicks it or hands it to
 * FocusKeys.
 */
#include "game/puzzles/RiddleScriptCommands.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/FocusKeys.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace game {
namespace {

// Whether a live label on the object or below it shows one of the texts.
bool showsOneOf(const engine::GameObject& object, const std::vector<std::string>& texts) {
    for (const engine::Label* label : object.getComponentsInChildren<engine::Label>()) {
        if (!label->isLive()) {
            continue;
        }
        // The whole label must equal a text, with case and blanks counting: "Fire" does not match
        // "Fire ".
        for (const std::string& text : texts) {
            if (label->text() == text) {
                return true;
            }
        }
    }
    return false;
}

// Quotes the texts for a failure message: the texts Sun and Moon give "Sun", "Moon".
std::string quotedList(const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& text : texts) {
        list += (list.empty() ? "\"" : ", \"") + text + "\"";
    }
    return list;
}

// Clicks the one button that takes input and shows one of the texts; by keys, moves the focus
// onto it with the arrow keys and presses Enter, as a player on the keyboard does.
class ClickText : public engine::ScriptAction {
public:
    ClickText(std::vector<std::string> texts, bool byKeys)
        : texts_(std::move(texts)), byKeys_(byKeys) {}

    Outcome poll(engine::ScriptRun&) override {
        // The matches are gathered before one is pressed, so an ambiguous line fails without
        // touching a button.
        std::vector<engine::Button*> showing;
        for (engine::Button* button :
             engine::World::current().findAllComponents<engine::Button>(false)) {
            if (button->acceptsInput() && showsOneOf(*button->gameObject(), texts_)) {
                showing.push_back(button);
            }
        }
        if (showing.empty()) {
            return {true, "no button that takes input shows " + quotedList(texts_)};
        }
        if (showing.size() > 1) {
            return {true, std::to_string(showing.size()) + " buttons show " + quotedList(texts_) +
                              ", \"" + showing[0]->gameObject()->name() + "\" and \"" +
                              showing[1]->gameObject()->name() + "\" among them"};
        }
        if (byKeys_) {
            // The text that press returns is passed on as this outcome's message, in the place
            // where the cases above put their failure.
            return {true, engine::FocusKeys::press(*showing.front())};
        }
        showing.front()->click();
        return {};
    }

private:
    std::vector<std::string> texts_;
    bool byKeys_;
};

std::unique_ptr<engine::ScriptAction> parseClickText(engine::ScriptLine& rest, std::string& fault) {
    std::vector<std::string> texts;
    // A line whose texts cannot be read gives no action, and fault then holds the expected form.
    if (!rest.alternatives(texts)) {
        fault = "expects \"click-text TEXT [| TEXT ...]\"";
        return nullptr;
    }
    return std::make_unique<ClickText>(std::move(texts), false);
}

std::unique_ptr<engine::ScriptAction> parseKeyText(engine::ScriptLine& rest, std::string& fault) {
    std::vector<std::string> texts;
    if (!rest.alternatives(texts)) {
        fault = "expects \"key-text TEXT [| TEXT ...]\"";
        return nullptr;
    }
    return std::make_unique<ClickText>(std::move(texts), true);
}

}  // namespace

void addRiddleScriptCommands(engine::ScriptCommands& commands) {
    commands.add("click-text", parseClickText);
    commands.add("key-text", parseKeyText);
}

}  // namespace game
