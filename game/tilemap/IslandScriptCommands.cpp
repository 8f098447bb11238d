/*
 * Adds the script command "walk-road", which steers the character under control along the island's
 * cells to a named object. Parsing a line yields a RoadWalk; its first poll that finds both
 * character and target plans the corners, and later polls hold the stick towards the next one. The
 * walk ends within the asked reach of the target, or when the character disappears after having
 * been seen.
 */
#include "game/tilemap/IslandScriptCommands.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/ScriptCommands.h"
#include "engine/automation/Steering.h"
#include "engine/math/Vector3.h"
#include "engine/scene/World.h"

#include "game/tilemap/IslandMap.h"
#include "game/tilemap/IslandWay.h"
#include "game/tilemap/TESSARO_TilesMapGenerator.h"

namespace game {
namespace {

using engine::Steering;
using engine::Vector3;

constexpr float kDefaultReach = 0.5f;
// How close to a corner of the road counts as there, so the character turns onto the next leg.
constexpr float kAtCorner = 0.4f;

class RoadWalk : public engine::ScriptAction {
public:
    RoadWalk(std::string target, float reach) : target_(std::move(target)), reach_(reach) {}

    bool waits() const override { return true; }

    // Clears the corners and the seen flag, so a repeated start plans a new way from wherever the
    // character then stands.
    void start(engine::ScriptRun&) override {
        aims_.clear();
        next_ = 0;
        characterSeen_ = false;
    }

    Outcome poll(engine::ScriptRun& run) override {
        engine::GameObject* character = run.characterUnderControl();
        // A missing character means success only after an earlier poll has seen one; before that
        // it is the error below.
        if (characterSeen_ && character == nullptr) {
            Steering::letGo();  // the character left the scene (an exit): it got there
            return {};
        }
        if (character == nullptr) {
            return {true, "no character is under control"};
        }
        engine::GameObject* target = engine::World::current().find(target_);
        if (target == nullptr) {
            return {true, "no active object named \"" + target_ + "\""};
        }
        const Vector3 at = character->transform().position();
        // The way is planned once, so the corners stay fixed even if the target moves, while the
        // distance check and the last leg use its current position.
        if (!characterSeen_) {
            characterSeen_ = true;
            if (std::optional<std::string> failure =
                    planTheWay(at, target->transform().position())) {
                return {true, failure};
            }
        }
        lastDistance_ = Steering::groundDistance(at, target->transform().position());
        // Reach is tested before the corners, so the walk can finish with some of them still
        // ahead.
        if (lastDistance_ <= reach_) {
            Steering::letGo();
            return {};
        }
        // Several corners can be passed in a single poll: with the next two 0.1 and 0.3 away, both
        // are dropped and the stick points at the third.
        while (next_ < aims_.size() && Steering::groundDistance(at, aims_[next_]) <= kAtCorner) {
            ++next_;
        }
        Steering::holdStickTowards(
            *character, next_ < aims_.size() ? aims_[next_] : target->transform().position());
        return {false, {}};
    }

    std::string progress() const override {
        return "the character is " + Steering::metres(lastDistance_) + " away, within " +
               Steering::metres(reach_) + " was asked, at corner " + std::to_string(next_) +
               " of " + std::to_string(aims_.size());
    }

private:
    std::optional<std::string> planTheWay(const Vector3& from, const Vector3& to) {
        const std::optional<IslandMap> map = IslandMap::ofTheIslandNow();
        if (!map) {
            return "no island stands";
        }
        const Cell start = map->nearest(from);
        const Cell end = map->nearest(to);
        const std::vector<Cell> turns = wayAcross(map->cells(), start, end);
        if (turns.empty()) {
            return "no way joins cell " + std::to_string(start.x) + "," + std::to_string(start.z) +
                   " to cell " + std::to_string(end.x) + "," + std::to_string(end.z);
        }
        for (const Cell& turn : turns) {
            // Corners are kept as world points because the map is local to this method and gone
            // when it returns.
            aims_.push_back(map->centre(turn));
        }
        return std::nullopt;
    }

    std::string target_;
    float reach_;
    std::vector<Vector3> aims_;   // the corners of the way, in order, on the ground
    std::size_t next_ = 0;        // the corner being walked to
    bool characterSeen_ = false;  // there was a character when the walk began
    float lastDistance_ = 0.0f;   // from the character to the target at the last look
};

std::unique_ptr<engine::ScriptAction> parseRoadWalk(engine::ScriptLine& rest, std::string& fault) {
    // The usage text is set before parsing, so it is in place for the null return below, which
    // also covers a line that ends without a name.
    fault = "expects \"walk-road [within R] NAME\"";
    float reach = kDefaultReach;
    if (!rest.within(reach) || rest.atEnd()) {
        return nullptr;
    }
    return std::make_unique<RoadWalk>(std::string(rest.rest()), reach);
}

}  // namespace

void addIslandScriptCommands(engine::ScriptCommands& commands) {
    commands.add("walk-road", parseRoadWalk);
}

}  // namespace game
