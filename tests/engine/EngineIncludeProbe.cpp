// Compiled with the engine's include root only, by the test "engine_cannot_include_game_headers",
// which passes when this fails to compile for want of the game's header: the engine's files see
// engine/ alone, so none of them can depend on the game.
#include "engine/scene/World.h"

#include "game/GameComponents.h"
