/*
 * Carries a script through the running game, with game time handed in by the caller. Each runDue
 * call goes on from next_: instant commands go to run once, while a waiting command is polled call
 * after call until it is done, fails or passes its limit. poll leaves walking and pushing to
 * steer, which sets the held stick for the coming frame, and wait-until to conditionHolds. What
 * those two remember between calls concerns the waiting command in hand, so runDue clears their
 * flags when one starts.
 */
#include "engine/automation/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/assets/SceneManager.h"
#include "engine/automation/LookingCommands.h"
#include "engine/automation/Steering.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/KeyActions.h"

namespace engine {
namespace {

// Script times are written in decimals; a little slack keeps "at 1" on the frame that reaches 1 s
// whatever rounding the conversion to seconds brings.
constexpr double kTimeSlack = 1e-6;
// wait-until still: moving less than this over this long.
constexpr float kStillDistance = 0.001f;
constexpr double kStillSeconds = 0.5;
// walk-to: a character further than this from where it stood a frame before was carried away
// (a portal), which ends the walk.
constexpr float kCarriedAway = 1.5f;

// Any active object of this name, or the active object at this path of names ("Gem/Light").
bool anyActiveNamed(const std::string& name) {
    // A slash means a path lookup. A plain name is sought among all objects, since several may
    // share it and one active one is enough.
    if (name.find('/') != std::string::npos) {
        return World::current().find(name) != nullptr;
    }
    bool found = false;
    World::current().forEachObject([&](GameObject& object) {
        found = found || (object.activeInHierarchy() && object.name() == name);
    });
    return found;
}

std::string metres(float value) {
    std::ostringstream out;
    out.precision(2);
    out << std::fixed << value << " m";
    return out.str();
}

}  // namespace

std::string ScriptPlayer::where(const ScriptCommand& command) const {
    return script_.file + ":" + std::to_string(command.line);
}

std::optional<std::string> ScriptPlayer::runDue(double gameTime) {
    // Looks even while a command is waiting, so that a flare during a walk is noted for a later
    // answer-lights.
    flares_.look();
    while (next_ < script_.commands.size()) {
        const ScriptCommand& command = script_.commands[next_];
        if (!waiting_) {
            // "at 1" is due at 0.9999995 s but not at 0.99 s, and until then it holds back every
            // command after it, which keeps the file's order.
            if (command.time && *command.time > gameTime + kTimeSlack) {
                return std::nullopt;
            }
            if (!command.waits()) {
                // Moves on first, so a command that fails is not run again by another call.
                ++next_;
                if (std::optional<std::string> failure = run(command)) {
                    return where(command) + ": " + *failure;
                }
                continue;
            }
            // The clock starts at the call that reaches the command, not at its "at" time.
            // Clearing stillSeen_ and targetSeen_ keeps the anchor and walker position of an
            // earlier command from being compared with.
            waiting_ = true;
            startedAt_ = gameTime;
            stillSeen_ = false;
            pushing_ = false;
            targetSeen_ = false;
        }
        const Outcome outcome = poll(command, gameTime);
        // Tested before progress, because steer reports its failures with Progress::Done, which
        // would otherwise pass for success.
        if (outcome.failure) {
            Input::setHeldStick(std::nullopt);
            return where(command) + ": " + command.source + ": " + *outcome.failure;
        }
        if (outcome.progress == Progress::Pending) {
            // A plain wait is exempt: under a limit of 20 s, "wait 30" still lasts 30 s. The goal
            // was polled first, so one met in the frame that passes the limit counts.
            if (command.kind != ScriptCommand::Kind::Wait &&
                gameTime - startedAt_ > static_cast<double>(command.timeout) + kTimeSlack) {
                Input::setHeldStick(std::nullopt);
                return where(command) + ": " + command.source + ": " + timedOut(command);
            }
            return std::nullopt;
        }
        // The loop goes on at the same gameTime, so commands after a finished wait can run in this
        // call too.
        waiting_ = false;
        ++next_;
    }
    return std::nullopt;
}

std::string ScriptPlayer::timedOut(const ScriptCommand& command) const {
    std::ostringstream out;
    out << "not done after " << command.timeout << " s";
    // The distance is fresh: steer sets it before it returns Pending, and only Pending leads here.
    // A walk might read "not done after 20 s (the character is 3.27 m away, within 0.50 m was
    // asked)".
    if (command.kind == ScriptCommand::Kind::WalkTo || command.kind == ScriptCommand::Kind::Push) {
        out << " (the " << (command.kind == ScriptCommand::Kind::Push ? "box" : "character")
            << " is " << metres(lastDistance_) << " away, within " << metres(command.reach)
            << " was asked)";
    }
    return out.str();
}

ScriptPlayer::Outcome ScriptPlayer::poll(const ScriptCommand& command, double gameTime) {
    switch (command.kind) {
        case ScriptCommand::Kind::Wait:
            return {gameTime + kTimeSlack >= startedAt_ + command.seconds ? Progress::Done
                                                                          : Progress::Pending,
                    {}};
        case ScriptCommand::Kind::WalkTo:
        case ScriptCommand::Kind::Push:
            return steer(command);
        // Of the kinds in waits(), only WaitUntil gets here. A new waiting kind needs its own
        // case, or its unset condition would be read as Active.
        default:
            return {conditionHolds(command, gameTime) ? Progress::Done : Progress::Pending, {}};
    }
}

// Holds the stick for the coming frame, or lets go once the goal is reached.
ScriptPlayer::Outcome ScriptPlayer::steer(const ScriptCommand& command) {
    GameObject* character = characterUnderControl_ ? characterUnderControl_() : nullptr;
    const bool push = command.kind == ScriptCommand::Kind::Push;
    GameObject* goal = World::current().find(push ? command.text : command.name);
    GameObject* box = push ? World::current().find(command.name) : nullptr;
    // Absence counts as arrival only after an earlier look; on the first look it is a failure
    // below. In a push, a missing box or target is a failure at any time.
    if (targetSeen_ && (character == nullptr || (!push && goal == nullptr))) {
        // The target was picked up or hidden on the way, or the character left the scene (an
        // exit): it got there.
        Input::setHeldStick(std::nullopt);
        return {Progress::Done, {}};
    }
    if (character == nullptr) {
        return {Progress::Done, "no character is under control"};
    }
    const Vector3 at = character->transform().position();
    // Must come before walkerAt_ is overwritten, or the distance would be zero. A step of 1.6 m
    // between two calls ends the walk, one of 1.4 m does not.
    if (targetSeen_ && !push && Steering::groundDistance(at, walkerAt_) > kCarriedAway) {
        // A portal took the character elsewhere on the way: it got there.
        Input::setHeldStick(std::nullopt);
        return {Progress::Done, {}};
    }
    walkerAt_ = at;
    targetSeen_ = true;
    if (goal == nullptr || (push && box == nullptr)) {
        return {Progress::Done,
                "no active object named \"" +
                    (goal == nullptr ? (push ? command.text : command.name) : command.name) + "\""};
    }
    // A push is judged by where the box is, a walk by where the character is.
    const Vector3 moving = push ? box->transform().position() : at;
    lastDistance_ = Steering::groundDistance(moving, goal->transform().position());
    if (lastDistance_ <= command.reach) {
        Input::setHeldStick(std::nullopt);
        return {Progress::Done, {}};
    }
    const Vector3 aim = push ? Steering::pushAim(at, moving, goal->transform().position(), pushing_)
                             : goal->transform().position();
    const Camera* camera = Camera::main();
    // The stick is worked out relative to the camera's heading; without a camera that heading
    // counts as 0.
    const float yaw = camera != nullptr ? camera->transform().eulerAngles().y : 0.0f;
    Input::setHeldStick(Steering::stickTowards(at, character->transform().forward(), aim, yaw));
    return {Progress::Pending, {}};
}

bool ScriptPlayer::conditionHolds(const ScriptCommand& command, double gameTime) {
    using Condition = ScriptCommand::Condition;
    switch (command.condition) {
        case Condition::Active:
            return anyActiveNamed(command.name);
        case Condition::Inactive:
            // A name that no object has counts as inactive too, so such a wait ends at once.
            return !anyActiveNamed(command.name);
        case Condition::Scene:
            return SceneManager::current().activeSceneName() == command.name;
        case Condition::Log:
            return Log::contains(command.name);
        case Condition::Still: {
            const GameObject* object = World::current().find(command.name);
            if (object == nullptr) {
                // An object that comes back has to be still for the full half second again.
                stillSeen_ = false;
                return false;
            }
            const Vector3 at = object->transform().position();
            // Measured from the anchor, not from the last frame, so slow drift counts as movement:
            // at 0.0004 m a frame the third step reaches 0.0012 m, moves the anchor and restarts
            // the half second. The first look sets the anchor, so even a resting object takes half
            // a second.
            if (!stillSeen_ || (at - stillAnchor_).magnitude() > kStillDistance) {
                stillSeen_ = true;
                stillAnchor_ = at;
                stillSince_ = gameTime;
            }
            return gameTime - stillSince_ + kTimeSlack >= kStillSeconds;
        }
    }
    return false;
}

std::optional<std::string> ScriptPlayer::run(const ScriptCommand& command) {
    World& world = World::current();
    switch (command.kind) {
        case ScriptCommand::Kind::Click:
        case ScriptCommand::Kind::Press: {
            GameObject* object = world.find(command.name);
            Button* button = object != nullptr ? object->getComponent<Button>() : nullptr;
            if (button == nullptr) {
                return "no active button named \"" + command.name + "\"";
            }
            if (command.kind == ScriptCommand::Kind::Click) {
                button->click();
            } else {
                button->press();
            }
            return std::nullopt;
        }
        case ScriptCommand::Kind::Key:
            // A key that nothing answers is a press all the same, as on a keyboard.
            KeyActions::press(*KeyTable::keyNamed(command.name));
            return std::nullopt;
        case ScriptCommand::Kind::Joystick:
            // Stays held through a following wait; a later walk-to or push takes the stick over
            // and lets go at its end.
            Input::setHeldStick(Vector2{command.x, command.y});
            return std::nullopt;
        case ScriptCommand::Kind::Touch: {
            const Vector2 at{command.x, command.y};
            if (command.touchPhase == "down") {
                Input::fingerDown(command.fingerId, at);
            } else if (command.touchPhase == "move") {
                Input::fingerMove(command.fingerId, at);
            } else {
                Input::fingerUp(command.fingerId, at);
            }
            return std::nullopt;
        }
        case ScriptCommand::Kind::Select: {
            GameObject* object = world.find(command.name);
            Dropdown* dropdown = object != nullptr ? object->getComponent<Dropdown>() : nullptr;
            if (dropdown == nullptr) {
                return "no active dropdown named \"" + command.name + "\"";
            }
            // Comes before the choice, so a dropdown that takes no input is reported as such even
            // when the option is missing as well.
            if (!dropdown->interactable() || !dropdown->isLive()) {
                return "the dropdown \"" + command.name + "\" takes no input now";
            }
            if (!dropdown->selectText(command.text)) {
                return "the dropdown \"" + command.name + "\" has no option \"" + command.text +
                       "\"";
            }
            return std::nullopt;
        }
        case ScriptCommand::Kind::ExpectScene: {
            const std::string& active = SceneManager::current().activeSceneName();
            if (active != command.name) {
                return "expected scene \"" + command.name + "\", but \"" + active + "\" is active";
            }
            return std::nullopt;
        }
        case ScriptCommand::Kind::ExpectLog:
            if (!Log::contains(command.name)) {
                return "expected the log line \"" + command.name + "\", which was not logged";
            }
            return std::nullopt;
        case ScriptCommand::Kind::ExpectActive:
            if (anyActiveNamed(command.name) != command.expectActive) {
                return "expected \"" + command.name + "\" to be " +
                       (command.expectActive ? "active" : "inactive");
            }
            return std::nullopt;
        case ScriptCommand::Kind::WatchFlares:
            flares_.watch(command.watches);
            return std::nullopt;
        case ScriptCommand::Kind::AnswerLights:
            return flares_.answer();
        case ScriptCommand::Kind::ClickText:
            return clickButtonShowing(command.texts);
        case ScriptCommand::Kind::Wait:
        case ScriptCommand::Kind::WalkTo:
        case ScriptCommand::Kind::Push:
        case ScriptCommand::Kind::WaitUntil:
            // Listed by name instead of under a default, so a compiler that checks enum switches
            // can point out a kind not handled here.
            break;  // waiting commands are polled, not run
    }
    return std::nullopt;
}

}  // namespace engine
