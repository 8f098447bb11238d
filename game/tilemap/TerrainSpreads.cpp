#include "game/tilemap/TerrainSpreads.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/math/Random.h"

namespace game::terrain {
namespace {

constexpr int kNeighbours = 4;

// The next spreading neighbour of cell from position `next` on (advancing it), if any is left.
std::optional<Cell> nextNeighbour(Cell cell, int size, int& next) {
    while (next < kNeighbours) {
        const int which = next++;
        switch (which) {
            case 0:
                if (cell.z - 1 >= 1) {
                    return Cell{cell.x, cell.z - 1};
                }
                break;
            case 1:
                if (cell.z + 1 < size) {
                    return Cell{cell.x, cell.z + 1};
                }
                break;
            case 2:
                if (cell.x - 1 >= 1) {
                    return Cell{cell.x - 1, cell.z};
                }
                break;
            default:
                if (cell.x + 1 < size) {
                    return Cell{cell.x + 1, cell.z};
                }
                break;
        }
    }
    return std::nullopt;
}

// A cell whose neighbours are being tried: the depth they are entered with and the chance.
struct SpreadFrame {
    Cell cell;
    int depth = 0;
    float chance = 0.0f;
    int next = 0;
};

// The chance of spreading on from depth: full down to `full`, then falling by `step` per level.
float spreadChance(int depth, int full, float step) {
    return depth <= full ? 100.0f : 100.0f - step * static_cast<float>(depth - full);
}

// 100 / (size - full); infinite for a size-0 spread, whose chance is never used past depth 0.
float chanceStep(int size, int full) {
    const int falling = size - full;
    return falling > 0 ? 100.0f / static_cast<float>(falling)
                       : std::numeric_limits<float>::infinity();
}

// Tries the frame stack's neighbours depth first: for each existing neighbour draws an integer
// 0..99 and a float 0.75..1 and enters it when chance * float > integer. enter(cell, depth)
// pushes a frame when the cell spreads on.
template <class Enter>
void spread(std::vector<SpreadFrame>& stack, int size, Enter enter) {
    while (!stack.empty()) {
        SpreadFrame& frame = stack.back();
        const std::optional<Cell> neighbour = nextNeighbour(frame.cell, size, frame.next);
        if (!neighbour) {
            stack.pop_back();
            continue;
        }
        const int depth = frame.depth;
        const float chance = frame.chance;
        const int roll = engine::Random::range(0, 100);
        const float weight = engine::Random::range(0.75f, 1.0f);
        if (chance * weight > static_cast<float>(roll)) {
            enter(*neighbour, depth);  // may push, so frame is not used after this
        }
    }
}

bool touchesHole(const CellGrid<bool>& holes, Cell cell) {
    int next = 0;
    while (const std::optional<Cell> neighbour = nextNeighbour(cell, holes.size(), next)) {
        if (holes.get(*neighbour)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void createHoles(CellGrid<bool>& holes, Cell seed, int patchSize) {
    const int full = static_cast<int>(std::floor(static_cast<float>(patchSize) / 1.25f));
    const float step = chanceStep(patchSize, full);
    std::vector<SpreadFrame> stack;
    const auto enter = [&](Cell cell, int depth) {
        if (holes.get(cell)) {
            return;
        }
        holes.set(cell, true);
        const float chance = spreadChance(depth, full, step);
        if (depth + 1 >= patchSize) {
            return;
        }
        stack.push_back({cell, depth + 1, chance, 0});
    };
    enter(seed, 0);
    spread(stack, holes.size(), enter);
}

void raiseHeight(CellGrid<int>& heights, Cell seed, int hillSize, int limit,
                 const CellGrid<bool>& holes, bool smoothing) {
    const int full = static_cast<int>(std::floor(static_cast<float>(hillSize) / 1.35f));
    const float step = chanceStep(hillSize, full);
    const bool bounded = hillSize > kLargestExactHill;
    // Smallest depth each cell was visited at, for bounded hills.
    CellGrid<int> reached(bounded ? heights.size() : 0, std::numeric_limits<int>::max());
    std::vector<SpreadFrame> stack;
    const auto enter = [&](Cell cell, int depth) {
        if (bounded) {
            if (heights.get(cell) >= limit && reached.get(cell) <= depth) {
                return;
            }
            if (depth < reached.get(cell)) {
                reached.set(cell, depth);
            }
        }
        if (smoothing && touchesHole(holes, cell)) {
            return;
        }
        if (heights.get(cell) < limit) {
            heights.set(cell, heights.get(cell) + 1);
        }
        // No depth limit: once the chance is 0 or below no neighbour is entered.
        stack.push_back({cell, depth + 1, spreadChance(depth, full, step), 0});
    };
    enter(seed, 0);
    spread(stack, heights.size(), enter);
}

void smoothHeights(CellGrid<int>& heights) {
    const int size = heights.size();
    for (int z = 0; z < size; ++z) {
        for (int x = 0; x < size; ++x) {
            const Cell cell{x, z};
            const int height = heights.get(cell);
            int rise = 0;
            int next = 0;
            while (const std::optional<Cell> neighbour = nextNeighbour(cell, size, next)) {
                rise = std::max(rise, heights.get(*neighbour) - height);
            }
            if (rise >= 2) {
                heights.set(cell, height + 1);
            }
        }
    }
}

void smoothHeightDown(CellGrid<int>& heights, Cell from) {
    struct RepairFrame {
        Cell cell;
        int height = 0;  // read once, before the four tests
        int next = 0;
    };
    std::vector<RepairFrame> stack{{from, heights.get(from), 0}};
    while (!stack.empty()) {
        RepairFrame& frame = stack.back();
        const std::optional<Cell> neighbour = nextNeighbour(frame.cell, heights.size(), frame.next);
        if (!neighbour) {
            stack.pop_back();
            continue;
        }
        const int height = frame.height;
        if (heights.get(*neighbour) > height) {
            const int lowered = engine::Random::range(height, height + 2);
            heights.set(*neighbour, lowered);
            stack.push_back({*neighbour, lowered, 0});
        }
    }
}

}  // namespace game::terrain
