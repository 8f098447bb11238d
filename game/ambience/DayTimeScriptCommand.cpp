/*
 * Splits the command in two: the parser checks the argument while the script is read, and the
 * action it returns looks for the cycle only when polled, in whatever world is current then.
 */
#include "game/ambience/DayTimeScriptCommand.h"

#include <memory>
#include <string>

#include "engine/automation/ScriptCommands.h"
#include "engine/scene/World.h"

#include "game/ambience/LightinManagement.h"

namespace game {
namespace {

class SetDayTime : public engine::ScriptAction {
public:
    explicit SetDayTime(float time) : time_(time) {}

    Outcome poll(engine::ScriptRun&) override {
        LightinManagement* cycle = engine::World::current().findComponent<LightinManagement>();
        if (cycle == nullptr) {
            return {true, "no day-night cycle to set"};
        }
        cycle->timeOfDay = time_;
        // Applies the light at once as a fraction of the day: 90 of 180 seconds gives 0.5.
        cycle->UpdateLighting(time_ / LightinManagement::kDayLength);
        return {};
    }

private:
    float time_;
};

std::unique_ptr<engine::ScriptAction> parseDayTime(engine::ScriptLine& rest, std::string& fault) {
    float time = 0.0f;
    // The upper bound is excluded, so 179.5 passes and 180 is refused.
    if (!engine::ScriptLine::finite(rest.word(), time) || !rest.atEnd() || time < 0.0f ||
        time >= LightinManagement::kDayLength) {
        fault = "expects \"day-time S\" with S from 0 up to 180 seconds";
        return nullptr;
    }
    return std::make_unique<SetDayTime>(time);
}

}  // namespace

void addDayTimeScriptCommand(engine::ScriptCommands& commands) {
    commands.add("day-time", parseDayTime);
}

}  // namespace game
