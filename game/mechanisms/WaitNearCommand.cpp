/*
 * Adds the "wait-near" script command: a parser turns the rest of the line into an action, which
 * measures the ground distance between two named objects at each poll until it is within reach.
 * The last distance measured is kept for the progress text.
 */
#include "game/mechanisms/WaitNearCommand.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/automation/ScriptCommands.h"
#include "engine/automation/Steering.h"
#include "engine/scene/World.h"

namespace game {
namespace {

using engine::Steering;

constexpr float kDefaultReach = 0.5f;

class WaitNear : public engine::ScriptAction {
public:
    WaitNear(std::string moving, std::string place, float reach)
        : moving_(std::move(moving)), place_(std::move(place)), reach_(reach) {}

    bool waits() const override { return true; }

    Outcome poll(engine::ScriptRun&) override {
        // Both objects are looked up by name at each poll, so no pointer is held between polls. If
        // either is missing the wait ends with a fault, which names MOVING when both are.
        const engine::GameObject* moving = engine::World::current().find(moving_);
        const engine::GameObject* place = engine::World::current().find(place_);
        if (moving == nullptr || place == nullptr) {
            return {true,
                    "no active object named \"" + (moving == nullptr ? moving_ : place_) + "\""};
        }
        lastDistance_ =
            Steering::groundDistance(moving->transform().position(), place->transform().position());
        return {lastDistance_ <= reach_, {}};
    }

    std::string progress() const override {
        return moving_ + " is " + Steering::metres(lastDistance_) + " away, within " +
               Steering::metres(reach_) + " was asked";
    }

private:
    std::string moving_;
    std::string place_;
    float reach_;
    float lastDistance_ = 0.0f;  // from MOVING to PLACE at the last look
};

std::unique_ptr<engine::ScriptAction> parseWaitNear(engine::ScriptLine& rest, std::string& fault) {
    // Set before any parsing, so each early return below already carries the usage text.
    fault = "expects \"wait-near [within R] MOVING to PLACE\"";
    float reach = kDefaultReach;
    if (!rest.within(reach)) {
        return nullptr;
    }
    const std::string_view names = rest.rest();
    // Splits at the first " to ": "Door 2 to Landing" gives "Door 2" and "Landing", so MOVING may
    // hold spaces but not " to " itself. The 4 below skips those four characters.
    const auto split = names.find(" to ");
    if (split == std::string_view::npos) {
        return nullptr;
    }
    const std::string_view moving = engine::ScriptLine::trim(names.substr(0, split));
    const std::string_view place = engine::ScriptLine::trim(names.substr(split + 4));
    if (moving.empty() || place.empty()) {
        return nullptr;
    }
    return std::make_unique<WaitNear>(std::string(moving), std::string(place), reach);
}

}  // namespace

void addWaitNearCommand(engine::ScriptCommands& commands) {
    commands.add("wait-near", parseWaitNear);
}

}  // namespace game
