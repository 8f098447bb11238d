/*
 * Adds the "wait-line" command: the parser turns the text after the command into a WaitLine
 * action, and that action is polled until some dialogue box's label equals the text.
 */
#include "game/story/DialogScriptCommands.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/automation/ScriptCommands.h"
#include "engine/scene/World.h"

#include "game/story/DialogManagement.h"

namespace game {
namespace {

class WaitLine : public engine::ScriptAction {
public:
    explicit WaitLine(std::string line) : line_(std::move(line)) {}

    bool waits() const override { return true; }
    Outcome poll(engine::ScriptRun&) override {
        for (DialogManagement* box :
             engine::World::current().findAllComponents<DialogManagement>(false)) {
            // The whole label must match, speaker and punctuation included; a box without a label
            // is passed over.
            if (box->dialogUI && box->dialogUI->text() == line_) {
                return {};
            }
        }
        return {false, std::nullopt};
    }
    std::string progress() const override { return "no open dialogue box shows it"; }

private:
    std::string line_;
};

std::unique_ptr<engine::ScriptAction> parseWaitLine(engine::ScriptLine& rest, std::string& fault) {
    const std::string_view line = rest.rest();
    if (line.empty()) {
        fault = "expects \"wait-line TEXT\"";
        return nullptr;
    }
    // The action is polled after parsing is over, so it keeps its own copy of the text.
    return std::make_unique<WaitLine>(std::string(line));
}

}  // namespace

void addDialogScriptCommands(engine::ScriptCommands& commands) {
    commands.add("wait-line", parseWaitLine);
}

}  // namespace game
