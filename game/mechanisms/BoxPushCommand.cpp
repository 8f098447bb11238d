#include "game/mechanisms/BoxPushCommand.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/automation/ScriptCommands.h"
#include "engine/automation/Steering.h"
#include "engine/math/Vector3.h"
#include "engine/scene/World.h"

namespace game {
namespace {

using engine::Steering;
using engine::Vector3;

constexpr float kDefaultReach = 0.5f;
// The spot behind the box, how close to it counts as there, how far out of line a pushing
// character may drift, how near the box a path to the spot may pass, and how wide to go round
// the box when it would pass nearer.
constexpr float kBehind = 0.9f;
constexpr float kAtSpot = 0.3f;
constexpr float kOutOfLine = 0.35f;
constexpr float kKeepOut = 0.7f;
constexpr float kRoundingWidth = 1.1f;

Vector3 onGround(Vector3 v) {
    v.y = 0.0f;
    return v;
}

// Distance from p to the segment a-b, on the ground.
float distanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = onGround(b - a);
    const float length = ab.sqrMagnitude();
    const float t =
        length > 0.0f ? std::clamp(Vector3::dot(onGround(p - a), ab) / length, 0.0f, 1.0f) : 0.0f;
    return Steering::groundDistance(p, a + ab * t);
}

// The ground point a character heads for to shove the box towards the target: first round the
// box to the spot behind it on the line to the target, then into the box along that line.
// `pushing` says which of the two it is doing, and keeps it doing that until the character
// falls out of line.
Vector3 pushAim(const Vector3& character, const Vector3& box, const Vector3& target,
                bool& pushing) {
    const Vector3 line = onGround(target - box);
    const Vector3 direction = line.sqrMagnitude() > 0.0f ? line.normalized() : Vector3::forward();
    const Vector3 spot = box - direction * kBehind;
    const Vector3 fromBox = onGround(character - box);
    const float along = Vector3::dot(fromBox, direction);
    const float across = (fromBox - direction * along).magnitude();
    if (pushing && (along > -0.2f || across > kOutOfLine)) {
        pushing = false;
    } else if (!pushing && Steering::groundDistance(character, spot) <= kAtSpot) {
        pushing = true;
    }
    if (pushing) {
        return box;
    }
    if (distanceToSegment(box, character, spot) >= kKeepOut) {
        return spot;
    }
    // The way to the spot passes the box: go round it on the character's side.
    Vector3 side = Vector3::cross(Vector3::up(), direction);
    if (Vector3::dot(fromBox, side) < 0.0f) {
        side = side * -1.0f;
    }
    return box + side * kRoundingWidth - direction * (kBehind * 0.5f);
}

class BoxPush : public engine::ScriptAction {
public:
    BoxPush(std::string box, std::string target, float reach)
        : box_(std::move(box)), target_(std::move(target)), reach_(reach) {}

    bool waits() const override { return true; }

    void start(engine::ScriptRun&) override {
        pushing_ = false;
        characterSeen_ = false;
    }

    // Holds the stick for the coming frame, or lets go once the box is there.
    Outcome poll(engine::ScriptRun& run) override {
        engine::GameObject* character = run.characterUnderControl();
        if (characterSeen_ && character == nullptr) {
            // The character left the scene (an exit): it got there.
            Steering::letGo();
            return {};
        }
        if (character == nullptr) {
            return {true, "no character is under control"};
        }
        characterSeen_ = true;
        engine::GameObject* target = engine::World::current().find(target_);
        engine::GameObject* box = engine::World::current().find(box_);
        if (target == nullptr || box == nullptr) {
            return {true,
                    "no active object named \"" + (target == nullptr ? target_ : box_) + "\""};
        }
        const Vector3 boxAt = box->transform().position();
        const Vector3 goal = target->transform().position();
        lastDistance_ = Steering::groundDistance(boxAt, goal);
        if (lastDistance_ <= reach_) {
            Steering::letGo();
            return {};
        }
        Steering::holdStickTowards(
            *character, pushAim(character->transform().position(), boxAt, goal, pushing_));
        return {false, {}};
    }

    std::string progress() const override {
        return "the box is " + Steering::metres(lastDistance_) + " away, within " +
               Steering::metres(reach_) + " was asked";
    }

private:
    std::string box_;
    std::string target_;
    float reach_;
    bool pushing_ = false;        // lined up behind the box and shoving it
    bool characterSeen_ = false;  // there was a character when the push began
    float lastDistance_ = 0.0f;   // from the box to the target at the last look
};

std::unique_ptr<engine::ScriptAction> parsePush(engine::ScriptLine& rest, std::string& fault) {
    fault = "expects \"push [within R] BOX onto TARGET\"";
    float reach = kDefaultReach;
    if (rest.rest().find(" onto ") == std::string_view::npos || !rest.within(reach)) {
        return nullptr;
    }
    const std::string_view names = rest.rest();
    const auto split = names.find(" onto ");
    if (split == std::string_view::npos) {
        return nullptr;
    }
    const std::string_view box = engine::ScriptLine::trim(names.substr(0, split));
    const std::string_view target = engine::ScriptLine::trim(names.substr(split + 6));
    if (box.empty() || target.empty()) {
        return nullptr;
    }
    return std::make_unique<BoxPush>(std::string(box), std::string(target), reach);
}

}  // namespace

void addBoxPushCommand(engine::ScriptCommands& commands) {
    commands.add("push", parsePush);
}

}  // namespace game
