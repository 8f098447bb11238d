#pragma once

namespace engine {
class ScriptCommands;
}

namespace game {

// The script command that shoves a box, with the stick only, as a player does:
//
//   push [within R] BOX onto TARGET
//                           steer round the box BOX and shove it along the line to the object
//                           TARGET until it lies within R metres of it on the ground (0.5 unless
//                           given), then let go of the stick
void addBoxPushCommand(engine::ScriptCommands& commands);

}  // namespace game
