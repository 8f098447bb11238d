/*
 * Adds two script commands that play the lamp puzzle by watching it. "watch-flares" hands pairs of
 * lamp and button names to the FlareWatch kept in the script run's memory, and "answer-lights"
 * later asks that same memory to press the buttons of the lamps that flared. The two actions share
 * nothing else, so the first must have run before the second can succeed.
 */
#include "game/puzzles/LightScriptCommands.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/ScriptCommands.h"

#include "game/puzzles/FlareWatch.h"

namespace game {
namespace {

class WatchFlares : public engine::ScriptAction {
public:
    explicit WatchFlares(std::vector<FlareWatch::LampAndButton> lamps) : lamps_(std::move(lamps)) {}

    Outcome poll(engine::ScriptRun& run) override {
        run.memory<FlareWatch>().watch(lamps_);
        return {};
    }

private:
    std::vector<FlareWatch::LampAndButton> lamps_;
};

class AnswerLights : public engine::ScriptAction {
public:
    explicit AnswerLights(bool byKeys) : byKeys_(byKeys) {}

    Outcome poll(engine::ScriptRun& run) override {
        // The action is done after one poll either way; whatever went wrong in answering becomes
        // its fault.
        return {true, run.memory<FlareWatch>().answer(byKeys_)};
    }

private:
    bool byKeys_;
};

std::unique_ptr<engine::ScriptAction> parseWatchFlares(engine::ScriptLine& rest,
                                                       std::string& fault) {
    std::vector<FlareWatch::LampAndButton> lamps;
    for (std::string_view word = rest.word(); !word.empty(); word = rest.word()) {
        const auto equals = word.find('=');
        // Both sides of the first '=' must hold text: "Lamp1=Button1" passes, "Lamp1=" and
        // "=Button1" do not. One bad word clears the pairs already read, so the whole line is
        // refused by the same test as an empty one.
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == word.size()) {
            lamps.clear();
            break;
        }
        lamps.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
    if (lamps.empty()) {
        fault = "expects \"watch-flares LAMP=BUTTON ...\"";
        return nullptr;
    }
    return std::make_unique<WatchFlares>(std::move(lamps));
}

std::unique_ptr<engine::ScriptAction> parseAnswerLights(engine::ScriptLine& rest,
                                                        std::string& fault) {
    const std::string_view how = rest.word();
    // Accepts nothing or the single word "keys"; anything after it is refused too.
    if (!rest.atEnd() || (!how.empty() && how != "keys")) {
        fault = "expects \"answer-lights [keys]\"";
        return nullptr;
    }
    return std::make_unique<AnswerLights>(how == "keys");
}

}  // namespace

void addLightScriptCommands(engine::ScriptCommands& commands) {
    commands.add("watch-flares", parseWatchFlares);
    commands.add("answer-lights", parseAnswerLights);
}

}  // namespace game
