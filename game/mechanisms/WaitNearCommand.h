#pragma once

namespace engine {
class ScriptCommands;
}

namespace game {

// The script command that waits, as a player watching does, for something moving to come by:
//
//   wait-near [within R] MOVING to PLACE
//                           wait until the active object MOVING is within R metres of the
//                           active object PLACE on the ground (0.5 unless given): a carousel's
//                           door coming round to the landing where the character waits
void addWaitNearCommand(engine::ScriptCommands& commands);

}  // namespace game
