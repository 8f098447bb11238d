/*
 * Holds the terrain spreads, which walk the grid with explicit stacks, to a plain recursive model
 * and to a few properties of their results. The model in namespace recursive makes its draws in a
 * fixed depth-first order, and expectSameAsRecursion runs both sides from the same seed, then
 * compares the grids and the next random bits. The remaining tests call the terrain functions
 * directly and check edges, holes, wide hills and a large repair. Random is shared state, so the
 * order of draws and the places where it is reseeded are part of what is tested.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/Random.h"

#include "game/tilemap/TerrainSpreads.h"

namespace game {
namespace {

using engine::Random;

// The spreads written as plain recursion, straight from their description, to hold the
// explicit stacks to the same visiting order and the same draws.
namespace recursive {

// Percentage points of chance lost per depth beyond full. When size equals full, as for size 0,
// the infinite step drives the chance to minus infinity at the first depth past full, which ends
// the spread without dividing by zero.
float step(int size, int full) {
    return size > full ? 100.0f / static_cast<float>(size - full)
                       : std::numeric_limits<float>::infinity();
}

// Tries the four neighbours in a fixed order, and a visit runs to its end before the next
// neighbour is drawn for. Changing the order, or collecting the visits first, would change which
// draw belongs to which cell.
template <class Visit>
void spreadFrom(int size, int a, int b, float chance, Visit visit) {
    const auto tryNeighbour = [&](bool exists, int x, int z) {
        if (!exists) {
            return;
        }
        // Both draws happen for each existing neighbour, even when the chance is zero or negative;
        // a neighbour outside the grid draws nothing. Skipping them for a hopeless chance would
        // shift all later draws.
        const int roll = Random::range(0, 100);
        const float weight = Random::range(0.75f, 1.0f);
        // At chance 100 the product lies between 75 and 100, so rolls below 75 pass whatever the
        // weight, and higher ones depend on it.
        if (chance * weight > static_cast<float>(roll)) {
            visit(x, z);
        }
    };
    tryNeighbour(b - 1 >= 1, a, b - 1);
    tryNeighbour(b + 1 < size, a, b + 1);
    tryNeighbour(a - 1 >= 1, a - 1, b);
    tryNeighbour(a + 1 < size, a + 1, b);
}

// Opens a patch of depth m. Existing holes stop the walk before any draw, so the first path to
// reach a cell fixes the depth it spreads from, even if a shorter one arrives later.
void holes(CellGrid<bool>& grid, int a, int b, int m, int d) {
    const int full = static_cast<int>(std::floor(static_cast<float>(m) / 1.25f));
    if (grid.get(a, b)) {
        return;
    }
    grid.set(a, b, true);
    const float chance = d <= full ? 100.0f : 100.0f - step(m, full) * static_cast<float>(d - full);
    d = d + 1;
    // The seed cell is opened before this check, so sizes 0 and 1 both give a single hole and no
    // draws.
    if (d >= m) {
        return;
    }
    spreadFrom(grid.size(), a, b, chance, [&](int x, int z) { holes(grid, x, z, m, d); });
}

// Raises a hill by one per visit. Cells are not marked as visited, so paths cross and pile up
// height, and the work grows steeply with m. No depth limit exists: the falling chance ends it.
// For m = 8, full is 5 and the step 33.3, giving about 67 at depth 6, 33 at 7 and nearly 0 at 8.
void hill(CellGrid<int>& heights, int a, int b, int m, int limit, const CellGrid<bool>& holeGrid,
          int d, bool smoothing) {
    const int size = heights.size();
    const int full = static_cast<int>(std::floor(static_cast<float>(m) / 1.35f));
    // A cell beside a hole returns before raising or drawing. Holes at index 0 are not looked at,
    // matching the bounds of the spread.
    if (smoothing &&
        ((b - 1 >= 1 && holeGrid.get(a, b - 1)) || (b + 1 < size && holeGrid.get(a, b + 1)) ||
         (a - 1 >= 1 && holeGrid.get(a - 1, b)) || (a + 1 < size && holeGrid.get(a + 1, b)))) {
        return;
    }
    // The limit stops only the raising; a cell already at it still spreads and draws.
    if (heights.get(a, b) < limit) {
        heights.set(a, b, heights.get(a, b) + 1);
    }
    const float chance = d <= full ? 100.0f : 100.0f - step(m, full) * static_cast<float>(d - full);
    d = d + 1;
    spreadFrom(size, a, b, chance,
               [&](int x, int z) { hill(heights, x, z, m, limit, holeGrid, d, smoothing); });
}

// Lowers each higher neighbour to h or h + 1, then continues from there. It ends because each step
// either lowers a cell or moves on from a higher level. Unlike the spreads, it draws only for
// neighbours that are higher.
void stepDown(CellGrid<int>& heights, int a, int b) {
    const int size = heights.size();
    const int h = heights.get(a, b);
    const auto lower = [&](bool exists, int x, int z) {
        if (exists && heights.get(x, z) > h) {
            heights.set(x, z, Random::range(h, h + 2));
            stepDown(heights, x, z);
        }
    };
    lower(b - 1 >= 1, a, b - 1);
    lower(b + 1 < size, a, b + 1);
    lower(a - 1 >= 1, a - 1, b);
    lower(a + 1 < size, a + 1, b);
}

}  // namespace recursive

constexpr int kSize = 14;

// Reseeds Random and leaves it advanced past these draws, so a caller that draws next is still
// fixed by seed. Cells may repeat, giving fewer than 12 holes.
CellGrid<bool> scatteredHoles(std::uint64_t seed) {
    Random::seed(seed);
    CellGrid<bool> holes(kSize, false);
    for (int i = 0; i < 12; ++i) {
        holes.set(Random::range(0, kSize), Random::range(0, kSize), true);
    }
    return holes;
}

// Runs a spread twice from the same random state, as the game runs it and recursively: the
// grids and the next draw (so the number of draws) must agree.
template <class Grid, class Game, class Recursive>
void expectSameAsRecursion(std::uint64_t seed, Grid start, Game game, Recursive recursive) {
    Grid ours = start;
    Random::seed(seed);
    game(ours);
    // Equal grids could hide an extra or missing draw, which would alter everything generated
    // afterwards; the next bits reveal it.
    const std::uint32_t nextOurs = Random::nextBits();
    Grid theirs = start;
    Random::seed(seed);
    recursive(theirs);
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(nextOurs, Random::nextBits()) << "a different number of draws";
}

TEST(TerrainSpreadsTest, ExplicitStacksVisitAndDrawAsTheRecursionDoes) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const int size = static_cast<int>(seed % 9);  // patch and hill sizes 0..8
        // x is 0 for even seeds and 7 for odd ones, so walks also start on the index that
        // neighbours never enter. Seed 3 gives cell (7, 1) and size 3.
        const Cell at{static_cast<int>(seed * 7 % kSize), static_cast<int>(seed * 5 % kSize)};
        expectSameAsRecursion(
            seed, CellGrid<bool>(kSize, false),
            [&](CellGrid<bool>& g) { terrain::createHoles(g, at, size); },
            [&](CellGrid<bool>& g) { recursive::holes(g, at.x, at.z, size, 0); });
        const CellGrid<bool> holes = scatteredHoles(seed);
        const int limit = 1 + static_cast<int>(seed % 5);
        for (const bool smoothing : {false, true}) {
            expectSameAsRecursion(
                seed, CellGrid<int>(kSize, 0),
                [&](CellGrid<int>& g) {
                    terrain::raiseHeight(g, at, size, limit, holes, smoothing);
                },
                [&](CellGrid<int>& g) {
                    recursive::hill(g, at.x, at.z, size, limit, holes, 0, smoothing);
                });
        }
        CellGrid<int> rough(kSize, 0);
        // A seed other than the one used for the repair, so the terrain and the repair do not
        // share a sequence.
        Random::seed(seed + 1000);
        for (int z = 0; z < kSize; ++z) {
            for (int x = 0; x < kSize; ++x) {
                rough.set(x, z, Random::range(0, 6));
            }
        }
        // The repair only lowers cells above its start, so the start is put at the lowest height
        // to give it work.
        rough.set(at, 0);
        expectSameAsRecursion(
            seed, rough, [&](CellGrid<int>& g) { terrain::smoothHeightDown(g, at); },
            [&](CellGrid<int>& g) { recursive::stepDown(g, at.x, at.z); });
    }
}

// A spread never enters index 0 from a neighbour, while it does reach index size - 1.
TEST(TerrainSpreadsTest, SpreadsStayOffIndexZeroButReachTheFarEdge) {
    const CellGrid<bool> noHoles(kSize, false);
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one list.
    const auto spreads = {
        +[](Cell seed) {
            CellGrid<int> grid(kSize, 0);
            CellGrid<bool> holes(kSize, false);
            terrain::createHoles(holes, seed, 9);
            for (int z = 0; z < kSize; ++z) {
                for (int x = 0; x < kSize; ++x) {
                    grid.set(x, z, holes.get(x, z) ? 1 : 0);
                }
            }
            return grid;
        },
        +[](Cell seed) {
            CellGrid<int> grid(kSize, 0);
            terrain::raiseHeight(grid, seed, 8, 3, CellGrid<bool>(kSize, false), false);
            return grid;
        },
    };
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        for (const auto spread : spreads) {
            Random::seed(seed);
            // Starts one step away from both zero edges, and the other start one step from both
            // far edges, so a wrong bound shows at once.
            const CellGrid<int> low = spread({1, 1});
            const CellGrid<int> high = spread({kSize - 2, kSize - 2});
            bool reachedFarEdge = false;
            for (int i = 0; i < kSize; ++i) {
                EXPECT_EQ(low.get(0, i), 0) << "entered x = 0 at z = " << i;
                EXPECT_EQ(low.get(i, 0), 0) << "entered z = 0 at x = " << i;
                // One raised cell on either far edge is enough, since chance decides which are
                // reached; the zero edges must stay empty throughout.
                reachedFarEdge =
                    reachedFarEdge || high.get(kSize - 1, i) > 0 || high.get(i, kSize - 1) > 0;
            }
            EXPECT_TRUE(reachedFarEdge) << "seed " << seed;
        }
    }
}

// With smoothing, a hill neither raises nor spreads through a cell next to a hole.
TEST(TerrainSpreadsTest, SmoothedHillsStayOffHoleEdges) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const CellGrid<bool> holes = scatteredHoles(seed);
        CellGrid<int> heights(kSize, 0);
        for (int hill = 0; hill < 6; ++hill) {
            const Cell at{Random::range(0, kSize), Random::range(0, kSize)};
            terrain::raiseHeight(heights, at, 6, 4, holes, true);
        }
        for (int z = 0; z < kSize; ++z) {
            for (int x = 0; x < kSize; ++x) {
                // Uses the same bounds as the smoothing, so a cell whose only neighbouring hole
                // lies at index 0 may be raised.
                const bool nextToHole =
                    (z - 1 >= 1 && holes.get(x, z - 1)) || (z + 1 < kSize && holes.get(x, z + 1)) ||
                    (x - 1 >= 1 && holes.get(x - 1, z)) || (x + 1 < kSize && holes.get(x + 1, z));
                if (nextToHole) {
                    EXPECT_EQ(heights.get(x, z), 0) << "(" << x << ", " << z << ") seed " << seed;
                }
            }
        }
    }
}

// A hill wider than the exact ones would revisit cells billions of times; it still ends, as a
// plateau at the height limit around its seed.
TEST(TerrainSpreadsTest, WideHillsEndAsPlateaus) {
    Random::seed(5);
    CellGrid<int> heights(100, 0);
    terrain::raiseHeight(heights, {50, 50}, 40, 4, CellGrid<bool>(100, false), false);
    int atLimit = 0;
    for (int z = 0; z < 100; ++z) {
        for (int x = 0; x < 100; ++x) {
            ASSERT_LE(heights.get(x, z), 4);
            atLimit += heights.get(x, z) == 4 ? 1 : 0;
        }
    }
    EXPECT_EQ(heights.get(50, 50), 4);
    // This cell is 5 + 2 = 7 steps from the seed, far inside the range of full chance, so a
    // plateau has to cover it.
    EXPECT_EQ(heights.get(45, 52), 4);
    EXPECT_GT(atLimit, 1000);
}

// The repair can walk through the whole island; on its explicit stack that is no risk.
TEST(TerrainSpreadsTest, StepDownRepairCrossesALargeIsland) {
    Random::seed(9);
    CellGrid<int> heights(100, 5);
    heights.set(50, 50, 0);
    terrain::smoothHeightDown(heights, {50, 50});
    // Direct neighbours of the pit are lowered without any chance involved, to 0 or 1.
    EXPECT_LE(heights.get(50, 49), 1);
    EXPECT_LE(heights.get(51, 50), 1);
    int lowered = 0;
    for (int z = 1; z < 100; ++z) {
        for (int x = 1; x < 100; ++x) {
            lowered += heights.get(x, z) < 5 ? 1 : 0;
        }
    }
    // Heights rise by at most one per step from the pit, so the 41 cells within four steps, the
    // pit included, must end below 5.
    EXPECT_GT(lowered, 20);
}

}  // namespace
}  // namespace game
