#pragma once

namespace engine {
class ScriptCommands;
}

namespace game {

// The dialogue's script command, which reads the dialogue box as a player does:
//
//   wait-line TEXT          wait until an open dialogue box shows the line TEXT (speaker
//                           included), failing after the timeout in force
void addDialogScriptCommands(engine::ScriptCommands& commands);

}  // namespace game
