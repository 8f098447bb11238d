#pragma once

namespace engine {
class ScriptCommands;
}

namespace game {

// Adds the game's own input-script commands (each subsystem's, described where it adds them)
// to those a script may use.
void addGameScriptCommands(engine::ScriptCommands& commands);

}  // namespace game
