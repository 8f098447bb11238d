#pragma once

#include <vector>

#include "game/tilemap/CellGrid.h"

namespace game {

inline constexpr int kFenceEast = 1;
inline constexpr int kFenceWest = 2;
inline constexpr int kFenceNorth = 4;
inline constexpr int kFenceSouth = 8;

// What a walker needs to know of an island's cells to find a way across it.
struct WalkableCells {
    CellGrid<bool> ground;  // solid ground a character can stand on (no hole, ladder or log)
    CellGrid<bool> road;    // road cells, bridges over holes included (a ladder on one blocks it)
    // The sides of each cell a fence closes, one bit per side: kFenceEast (+x), kFenceWest (-x),
    // kFenceNorth (+z), kFenceSouth (-z).
    CellGrid<int> fences;
    CellGrid<int> heights;  // in steps; a step up or down is a cliff
    // Cells a ladder stands in: climbed straight across, from the ground of its own height on one
    // side to the ground one step higher on the other (and back down).
    CellGrid<bool> ladders = CellGrid<bool>(0, false);
};

// The cheapest way from one cell to another, side by side, never across a corner: along the road
// where it can, over the grass of the same height round what blocks it (a ladder standing on the
// road at one height; a step of the island is a cliff), and up or down a ladder where one climbs
// a step. Given as the cells where it turns: from, each corner, to. Empty when no way joins them.
std::vector<Cell> wayAcross(const WalkableCells& cells, Cell from, Cell to);

}  // namespace game
