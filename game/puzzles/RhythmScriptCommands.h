#pragma once

namespace engine {
class ScriptCommands;
}

namespace game {

// The rhythm challenge's script commands, which play it as a player who watches the runes does:
//
//   play-runes [keys] [miss]  wait while the attempt under way runs; each rune that reaches the
//                             hit line gets its rune button pressed at once (with "keys" the key
//                             bound to it instead: D, F, J, K), or with "miss" every rune is let
//                             through; done when the attempt is over
//   rhythm-result TEXT [| TEXT ...]
//                             wait until the challenge's result label shows one of the texts
//
// A press acts only on a button that shows and takes input, as a finger or key would.
void addRhythmScriptCommands(engine::ScriptCommands& commands);

}  // namespace game
