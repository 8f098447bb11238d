#pragma once

namespace game {

// Registers every component type of the game, so scene data can name them.
void registerGameComponents();
// Puts the game's process-wide state (the kept-alive singletons, caches, the view's iso matrix)
// back as a fresh process has it; an engine context does this with its own stores.
void resetGameState();

}  // namespace game
