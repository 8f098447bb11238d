#pragma once

#include "game/tilemap/CellGrid.h"

namespace game {

// The spreads that shape an island's ground: hole patches, hills, the smoothing step and the
// step-down repair. Each spread visits neighbours in the order (x, z-1), (x, z+1), (x-1, z),
// (x+1, z), where a previous neighbour is taken only from index 1, so a spread never enters
// index 0 from a neighbour (only a seed can lie there).
//
// The spreads are depth first. They run on explicit stacks, visiting cells and drawing from the
// shared random generator in the same order as the recursive form would, so that a 100 x 100
// island cannot run out of call stack.
namespace terrain {

// Hills up to this size spread exactly as designed. A hill revisits cells without limit, so its
// cost grows about 3.5 times with each step of size (a size-10 hill makes some 150,000 visits,
// size 20 would make billions); larger hills skip a visit to a cell that is already at the height
// limit and was reached before at the same or a smaller depth, which keeps their plateau shape.
inline constexpr int kLargestExactHill = 10;

// Makes a hole patch of the given size around seed: every cell down to depth size/1.25 is
// spread into, deeper ones with a chance falling to nothing at depth size.
void createHoles(CellGrid<bool>& holes, Cell seed, int patchSize);

// Raises a hill from seed by one step per visit, up to limit, spreading like a hole patch with
// its full chance down to depth size/1.35. With smoothing, a cell next to a hole is neither
// raised nor spread from.
void raiseHeight(CellGrid<int>& heights, Cell seed, int hillSize, int limit,
                 const CellGrid<bool>& holes, bool smoothing);

// One pass over the island (z outer, x inner): a cell with a neighbour two or more steps above
// it rises by one step, in place.
void smoothHeights(CellGrid<int>& heights);

// Lowers the neighbours that stand above the cell's height to that height or one above, at
// random, and repairs from each of them in turn.
void smoothHeightDown(CellGrid<int>& heights, Cell from);

}  // namespace terrain
}  // namespace game
