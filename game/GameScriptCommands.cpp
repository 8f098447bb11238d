/*
 * Passes one command table through the eight adders of the game's subsystems, each of which puts
 * its own commands in. The caller owns the table and must fill it before parsing a script, as the
 * input-script fuzz target does.
 */
#include "game/GameScriptCommands.h"

#include "game/ambience/DayTimeScriptCommand.h"
#include "game/mechanisms/BoxPushCommand.h"
#include "game/mechanisms/WaitNearCommand.h"
#include "game/puzzles/LightScriptCommands.h"
#include "game/puzzles/RhythmScriptCommands.h"
#include "game/puzzles/RiddleScriptCommands.h"
#include "game/story/DialogScriptCommands.h"
#include "game/tilemap/IslandScriptCommands.h"

namespace game {

void addGameScriptCommands(engine::ScriptCommands& commands) {
    addDayTimeScriptCommand(commands);
    addBoxPushCommand(commands);
    addWaitNearCommand(commands);
    addLightScriptCommands(commands);
    addRiddleScriptCommands(commands);
    addDialogScriptCommands(commands);
    addRhythmScriptCommands(commands);
    addIslandScriptCommands(commands);
}

}  // namespace game
