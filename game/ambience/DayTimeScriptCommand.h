#pragma once

namespace engine {
class ScriptCommands;
}

namespace game {

// The day-night cycle's script command, for pictures and checks at a chosen hour:
//
//   day-time S              set the cycle's time of day to S seconds of its 180-second day
//                           (0 midnight, 90 noon); it runs on from there. Fails the run when the
//                           scene has no day-night cycle.
void addDayTimeScriptCommand(engine::ScriptCommands& commands);

}  // namespace game
