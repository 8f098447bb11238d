#pragma once

namespace engine {
class ScriptCommands;
}

namespace game {

// The riddles' script command, which answers as a player who knows the answer does:
//
//   click-text TEXT [| TEXT ...]  click the one active button whose label (on it or below it)
//                                 shows one of the texts
//
// A script lists the answer in every language it may meet; a line that finds no such button,
// or more than one, fails naming them.
void addRiddleScriptCommands(engine::ScriptCommands& commands);

}  // namespace game
