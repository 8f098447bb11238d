#include "engine/automation/ScriptPlayer.h"

#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"

namespace engine {
namespace {

// Game times are sums of float frame durations; a little slack keeps "at 1" on the frame at 1 s.
constexpr double kTimeSlack = 1e-6;

bool anyActiveNamed(const std::string& name) {
    bool found = false;
    World::current().forEachObject([&](GameObject& object) {
        found = found || (object.activeInHierarchy() && object.name() == name);
    });
    return found;
}

}  // namespace

std::string ScriptPlayer::where(const ScriptCommand& command) const {
    return script_.file + ":" + std::to_string(command.line);
}

std::optional<std::string> ScriptPlayer::runDue(double gameTime) {
    while (next_ < script_.commands.size() && script_.commands[next_].time <= gameTime + kTimeSlack) {
        const ScriptCommand& command = script_.commands[next_++];
        if (std::optional<std::string> failure = run(command)) {
            return where(command) + ": " + *failure;
        }
    }
    return std::nullopt;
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
        case ScriptCommand::Kind::Joystick:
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
            if (!dropdown->interactable() || !dropdown->isLive()) {
                return "the dropdown \"" + command.name + "\" takes no input now";
            }
            if (!dropdown->selectText(command.text)) {
                return "the dropdown \"" + command.name + "\" has no option \"" + command.text + "\"";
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
                return "expected \"" + command.name + "\" to be " + (command.expectActive ? "active" : "inactive");
            }
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine
