#pragma once

namespace engine {
class ScriptCommands;
}

namespace game {

// The light challenge's script commands, which watch the lamps as a player does (FlareWatch):
//
//   watch-flares LAMP=BUTTON ...  from now on, note each flare of a lamp (a burst of the particle
//                                 effects on the object LAMP or below it), in order
//   answer-lights                 click the BUTTON of every flare noted since the last answer, in
//                                 flare order
void addLightScriptCommands(engine::ScriptCommands& commands);

}  // namespace game
