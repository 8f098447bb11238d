#pragma once

namespace engine {
class ScriptCommands;
}

namespace game {

// The tile island's script command, which walks a generated island as a player who follows its
// road does, whatever island grew:
//
//   walk-road [within R] NAME  hold the stick along the island's way (IslandWay: the road, and
//                              the grass of its height round a ladder standing on it), from the
//                              cell nearest the character under control to the one nearest the
//                              active object NAME, corner by corner, then on to NAME itself,
//                              until within R metres of it (0.5 unless given) or until the
//                              character leaves the scene (an exit); fails at once when no
//                              island stands or no way joins the two cells
void addIslandScriptCommands(engine::ScriptCommands& commands);

}  // namespace game
