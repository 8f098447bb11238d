#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/automation/InputScript.h"
#include "engine/automation/ScriptAction.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

// Plays an input script against the running world: before each frame it carries out the
// commands whose time has come, in order, and steers or waits for the waiting command in hand. A
// failed expectation, a command that cannot be carried out (no such button, no such option) or
// a waiting command past its timeout stops the run with a message naming the line.
class ScriptPlayer {
public:
    // Finds the character that the stick moves now; the game knows which one that is.
    using CharacterFinder = std::function<GameObject*()>;

    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    void setCharacterUnderControl(CharacterFinder finder) {
        run_.findCharacter_ = std::move(finder);
    }

    // Runs every command due at or before gameTime; returns the first failure.
    std::optional<std::string> runDue(double gameTime);
    bool finished() const { return next_ >= script_.commands.size(); }
    const InputScript& script() const { return script_; }
    double endTime() const { return script_.endTime(); }

private:
    enum class Progress { Pending, Done };
    struct Outcome {
        Progress progress = Progress::Done;
        std::optional<std::string> failure;
    };

    std::optional<std::string> run(const ScriptCommand& command);
    Outcome poll(const ScriptCommand& command, double gameTime);
    Outcome walk(const ScriptCommand& command);
    bool conditionHolds(const ScriptCommand& command, double gameTime);
    std::string timedOut(const ScriptCommand& command) const;
    std::string where(const ScriptCommand& command) const;

    InputScript script_;
    std::size_t next_ = 0;
    ScriptRun run_;

    // The waiting command in hand.
    bool waiting_ = false;
    double startedAt_ = 0.0;
    float lastDistance_ = 0.0f;  // walk-to: how far from the goal at the last look
    bool targetSeen_ = false;    // walk-to: the target was there when the walk began
    Vector3 walkerAt_;           // walk-to: where the character stood at the last look
    Vector3 stillAnchor_;        // wait-until still: where the object was when it last moved
    double stillSince_ = 0.0;
    bool stillSeen_ = false;
};

}  // namespace engine
