#include "game/puzzles/RiddleScriptCommands.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
        for (const std::string& text : texts) {
            if (label->text() == text) {
                return true;
            }
        }
    }
    return false;
}

std::string quotedList(const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& text : texts) {
        list += (list.empty() ? "\"" : ", \"") + text + "\"";
    }
    return list;
}

class ClickText : public engine::ScriptAction {
public:
    explicit ClickText(std::vector<std::string> texts) : texts_(std::move(texts)) {}

    Outcome poll(engine::ScriptRun&) override {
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
        showing.front()->click();
        return {};
    }

private:
    std::vector<std::string> texts_;
};

std::unique_ptr<engine::ScriptAction> parseClickText(engine::ScriptLine& rest, std::string& fault) {
    std::vector<std::string> texts;
    if (!rest.alternatives(texts)) {
        fault = "expects \"click-text TEXT [| TEXT ...]\"";
        return nullptr;
    }
    return std::make_unique<ClickText>(std::move(texts));
}

}  // namespace

void addRiddleScriptCommands(engine::ScriptCommands& commands) {
    commands.add("click-text", parseClickText);
}

}  // namespace game
