/*
 * Plays a parsed script against the running world, one call of runDue per frame. Each call first
 * refreshes the run's memories, then works through the commands in file order until one is not yet
 * due, is still waiting or fails. Instant commands go through run and finish at once; waiting ones
 * are set up once and then polled frame after frame, with their start time and what they have seen
 * kept in members between calls. A failure comes back as text that begins with the script's file
 * and line.
 */
#include "engine/automation/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/assets/SceneManager.h"
#include "engine/automation/Steering.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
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

// Any active object of this name, or the active object at this path of names ("Parent/Child").
bool anyActiveNamed(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return World::current().find(name) != nullptr;
    }
    bool found = false;
    World::current().forEachObject([&](GameObject& object) {
        // An object switched off through a parent does not count, and further objects of the same
        // name do no harm.
        found = found || (object.activeInHierarchy() && object.name() == name);
    });
    return found;
}

}  // namespace

GameObject* ScriptRun::characterUnderControl() const {
    return findCharacter_ ? findCharacter_() : nullptr;
}

void ScriptRun::beforeFrame(double gameTime) {
    gameTime_ = gameTime;
    // Memories are refreshed even in frames where no command is due, so a watcher misses none of
    // them. One made during this frame's commands gets its first refresh in the next frame.
    for (auto& [type, memory] : memories_) {
        memory->beforeFrame();
    }
}

std::string ScriptPlayer::where(const ScriptCommand& command) const {
    return script_.file + ":" + std::to_string(command.line);
}

// Returns nothing both while the script is still going and once it has run out; only a failure
// gives a text. Several commands can finish within one call, all at the same game time.
std::optional<std::string> ScriptPlayer::runDue(double gameTime) {
    run_.beforeFrame(gameTime);
    while (next_ < script_.commands.size()) {
        const ScriptCommand& command = script_.commands[next_];
        if (!waiting_) {
            // The time is tested only before a command starts. A line with a time that has already
            // passed, because an earlier wait ran long, starts at once.
            if (command.time && *command.time > gameTime + kTimeSlack) {
                return std::nullopt;
            }
            if (!command.waits()) {
                // Moves on before running, so an instant command is never run twice, even when it
                // fails.
                ++next_;
                if (std::optional<std::string> failure = run(command)) {
                    return where(command) + ": " + *failure;
                }
                continue;
            }
            // Set up once per waiting command, so nothing seen by the line before leaks into this
            // one. Control then falls through to the first poll in the same frame, and a goal that
            // is already met costs no frame.
            waiting_ = true;
            startedAt_ = gameTime;
            stillSeen_ = false;
            targetSeen_ = false;
            if (command.action) {
                command.action->start(run_);
            }
        }
        const Outcome outcome = poll(command, gameTime);
        if (outcome.failure) {
            // The stick stays held between frames, so it must be released here or the character
            // would walk on after the failure.
            Steering::letGo();
            return where(command) + ": " + command.source + ": " + *outcome.failure;
        }
        if (outcome.progress == Progress::Pending) {
            // Checked after the poll, so a goal met in the very frame the limit passes still
            // counts. The limit runs from the command's start: begun at 5 s with a timeout of 20,
            // it fails in the first frame past 25 s. A plain wait is exempt, or "wait 30" could
            // never finish under that limit.
            if (command.kind != ScriptCommand::Kind::Wait &&
                gameTime - startedAt_ > static_cast<double>(command.timeout) + kTimeSlack) {
                Steering::letGo();
                return where(command) + ": " + command.source + ": " + timedOut(command);
            }
            return std::nullopt;
        }
        waiting_ = false;
        ++next_;
    }
    return std::nullopt;
}

std::string ScriptPlayer::timedOut(const ScriptCommand& command) const {
    std::ostringstream out;
    // The stream writes a float of 20 as "20", where std::to_string would give "20.000000".
    out << "not done after " << command.timeout << " s";
    if (command.kind == ScriptCommand::Kind::WalkTo) {
        // The distance is that of the poll just made, since walk stays pending only after
        // measuring it.
        out << " (the character is " << Steering::metres(lastDistance_) << " away, within "
            << Steering::metres(command.reach) << " was asked)";
    } else if (command.action && !command.action->progress().empty()) {
        out << " (" << command.action->progress() << ")";
    }
    return out.str();
}

ScriptPlayer::Outcome ScriptPlayer::poll(const ScriptCommand& command, double gameTime) {
    switch (command.kind) {
        case ScriptCommand::Kind::Wait:
            // With "wait 1.5" begun at 10.0 s, the first frame at or after 11.5 s ends it, give or
            // take the slack.
            return {gameTime + kTimeSlack >= startedAt_ + command.seconds ? Progress::Done
                                                                          : Progress::Pending,
                    {}};
        case ScriptCommand::Kind::WalkTo:
            return walk(command);
        case ScriptCommand::Kind::Added: {
            const ScriptAction::Outcome outcome = command.action->poll(run_);
            return {outcome.done ? Progress::Done : Progress::Pending, outcome.failure};
        }
        default:
            // Any other kind is judged by its condition, which starts out as Active, so a new
            // waiting kind needs a case of its own above.
            return {conditionHolds(command, gameTime) ? Progress::Done : Progress::Pending, {}};
    }
}

// Holds the stick for the coming frame, or lets go once the goal is reached.
ScriptPlayer::Outcome ScriptPlayer::walk(const ScriptCommand& command) {
    // Both are looked up afresh in each frame, because either may have gone since the last one.
    GameObject* character = run_.characterUnderControl();
    GameObject* goal = World::current().find(command.name);
    // Only a loss after the first poll counts as arrival; on the first poll a missing character or
    // target is a failure, reported below.
    if (targetSeen_ && (character == nullptr || goal == nullptr)) {
        // The target was picked up or hidden on the way, or the character left the scene (an
        // exit): it got there.
        Steering::letGo();
        return {Progress::Done, {}};
    }
    if (character == nullptr) {
        // Done has no effect here, as runDue looks at the failure first.
        return {Progress::Done, "no character is under control"};
    }
    const Vector3 at = character->transform().position();
    if (targetSeen_ && Steering::groundDistance(at, walkerAt_) > kCarriedAway) {
        // A portal took the character elsewhere on the way: it got there.
        Steering::letGo();
        return {Progress::Done, {}};
    }
    // Kept for the next frame's portal test, which compares two successive positions: a step of
    // 0.1 m is walking, a jump of 5 m ends the walk.
    walkerAt_ = at;
    targetSeen_ = true;
    if (goal == nullptr) {
        return {Progress::Done, "no active object named \"" + command.name + "\""};
    }
    lastDistance_ = Steering::groundDistance(at, goal->transform().position());
    if (lastDistance_ <= command.reach) {
        Steering::letGo();
        return {Progress::Done, {}};
    }
    // Aimed again in each frame, so the walk follows a target that moves.
    Steering::holdStickTowards(*character, goal->transform().position());
    return {Progress::Pending, {}};
}

bool ScriptPlayer::conditionHolds(const ScriptCommand& command, double gameTime) {
    using Condition = ScriptCommand::Condition;
    switch (command.condition) {
        case Condition::Active:
            return anyActiveNamed(command.name);
        case Condition::Inactive:
            // Also holds when no object of that name exists at all.
            return !anyActiveNamed(command.name);
        case Condition::Scene:
            return SceneManager::current().activeSceneName() == command.name;
        case Condition::Log:
            return Log::contains(command.name);
        case Condition::Still: {
            const GameObject* object = World::current().find(command.name);
            if (object == nullptr) {
                // Losing sight of the object restarts the count, so it must be still for the full
                // time after it reappears.
                stillSeen_ = false;
                return false;
            }
            const Vector3 at = object->transform().position();
            // Measured from the anchor and not from the last frame, so slow drift is noticed: at
            // 0.4 mm a frame, the third step is 1.2 mm away and restarts the half second.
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

// Carries out one instant command and returns what went wrong, without the file and line that
// runDue puts in front. Nothing means it succeeded.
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
        // The lookup is dereferenced unchecked, so the name must already be one that KeyTable
        // knows.
        case ScriptCommand::Kind::Key:
            // A key that nothing answers is a press all the same, as on a keyboard.
            KeyActions::press(*KeyTable::keyNamed(command.name));
            return std::nullopt;
        case ScriptCommand::Kind::Joystick:
            // The name "off" marks a release; otherwise x and y hold the position, as they do for
            // hover.
            Input::setHeldStick(command.name == "off"
                                    ? std::nullopt
                                    : std::optional(Vector2{command.x, command.y}));
            return std::nullopt;
        case ScriptCommand::Kind::Hover:
            Input::setHoverPosition(command.name == "off"
                                        ? std::nullopt
                                        : std::optional(Vector2{command.x, command.y}));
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
            // Tested before choosing, so a blocked dropdown is not reported as lacking the option.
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
            // Expecting false also passes when the object does not exist.
            if (anyActiveNamed(command.name) != command.expectActive) {
                return "expected \"" + command.name + "\" to be " +
                       (command.expectActive ? "active" : "inactive");
            }
            return std::nullopt;
        case ScriptCommand::Kind::Added:
            // An instant added command gets this single poll without a start, and its done flag is
            // not looked at.
            return command.action->poll(run_).failure;
        case ScriptCommand::Kind::Wait:
        case ScriptCommand::Kind::WalkTo:
        case ScriptCommand::Kind::WaitUntil:
            break;  // waiting commands are polled, not run
    }
    return std::nullopt;
}

}  // namespace engine
