#pragma once

#include <optional>
#include <string>

#include "engine/automation/InputScript.h"

namespace engine {

// Plays an input script against the running world: before each frame it carries out the
// commands whose time has come. A failed expectation or a command that cannot be carried out
// (no such button, no such option) stops the run with a message naming the line.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Runs every command due at or before gameTime; returns the first failure.
    std::optional<std::string> runDue(double gameTime);
    bool finished() const { return next_ >= script_.commands.size(); }
    double endTime() const { return script_.endTime(); }

private:
    std::optional<std::string> run(const ScriptCommand& command);
    std::string where(const ScriptCommand& command) const;

    InputScript script_;
    std::size_t next_ = 0;
};

}  // namespace engine
