#pragma once

namespace game {

// Registers every component type of the game, so scene data can name them.
void registerGameComponents();

}  // namespace game
