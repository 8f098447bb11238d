#include "game/tilemap/IslandWay.h"

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <utility>

namespace game {
namespace {

struct Side {
    Cell step;
    int fence;     // the fence on this side of the cell left
    int opposite;  // the fence on the other side of the cell entered
};
constexpr std::array<Side, 4> kSides = {{{{1, 0}, kFenceEast, kFenceWest},
                                         {{-1, 0}, kFenceWest, kFenceEast},
                                         {{0, 1}, kFenceNorth, kFenceSouth},
                                         {{0, -1}, kFenceSouth, kFenceNorth}}};
constexpr Cell kUnseen{-1, -1};
// A cell off the road costs this many road cells, so the way keeps to the road where it can.
constexpr int kOffRoadCost = 4;

bool onRoad(const WalkableCells& cells, Cell c) {
    return cells.road.contains(c.x, c.z) && cells.road.get(c);
}

bool standable(const WalkableCells& cells, Cell c) {
    return cells.ground.contains(c.x, c.z) && (cells.ground.get(c) || cells.road.get(c));
}

bool onGround(const WalkableCells& cells, Cell c) {
    return cells.ground.contains(c.x, c.z) && cells.ground.get(c);
}

// One step between neighbouring cells, never through a fence: along the road, or over ground of
// one height.
bool canStep(const WalkableCells& cells, Cell from, const Side& side) {
    const Cell to{from.x + side.step.x, from.z + side.step.z};
    if (!standable(cells, to) || (cells.fences.get(from) & side.fence) != 0 ||
        (cells.fences.get(to) & side.opposite) != 0) {
        return false;
    }
    if (onRoad(cells, from) && onRoad(cells, to)) {
        return true;
    }
    return onGround(cells, from) && onGround(cells, to) &&
           cells.heights.get(to) == cells.heights.get(from);
}

bool fenced(const WalkableCells& cells, Cell from, const Side& side) {
    const Cell to{from.x + side.step.x, from.z + side.step.z};
    return (cells.fences.get(from) & side.fence) != 0 ||
           (cells.fences.get(to) & side.opposite) != 0;
}

bool isLadder(const WalkableCells& cells, Cell c) {
    return cells.ladders.contains(c.x, c.z) && cells.ladders.get(c);
}

// Across a ladder's cell in one move: from ground of the ladder's height to ground one step
// higher beyond it, or the other way down. Where it lands, or nothing.
std::optional<Cell> overLadder(const WalkableCells& cells, Cell from, const Side& side) {
    const Cell ladder{from.x + side.step.x, from.z + side.step.z};
    const Cell beyond{ladder.x + side.step.x, ladder.z + side.step.z};
    if (!isLadder(cells, ladder) || !standable(cells, from) || !standable(cells, beyond) ||
        fenced(cells, from, side) || fenced(cells, ladder, side)) {
        return std::nullopt;
    }
    const int foot = cells.heights.get(ladder);
    const int here = cells.heights.get(from);
    const int there = cells.heights.get(beyond);
    const bool up = here == foot && there == foot + 1;
    const bool down = here == foot + 1 && there == foot;
    return up || down ? std::optional<Cell>(beyond) : std::nullopt;
}

std::vector<Cell> cellsOfTheWay(const CellGrid<Cell>& cameFrom, Cell from, Cell to) {
    std::vector<Cell> reversed;
    for (Cell cell = to; !(cell == from); cell = cameFrom.get(cell)) {
        reversed.push_back(cell);
    }
    reversed.push_back(from);
    return {reversed.rbegin(), reversed.rend()};
}

std::vector<Cell> turnsOf(const std::vector<Cell>& cells) {
    std::vector<Cell> turns{cells.front()};
    for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
        if (cells[i - 1].x != cells[i + 1].x && cells[i - 1].z != cells[i + 1].z) {
            turns.push_back(cells[i]);
        }
    }
    if (cells.size() > 1) {
        turns.push_back(cells.back());
    }
    return turns;
}

}  // namespace

std::vector<Cell> wayAcross(const WalkableCells& cells, Cell from, Cell to) {
    if (!standable(cells, from) || !standable(cells, to)) {
        return {};
    }
    const int size = cells.ground.size();
    CellGrid<int> cost(size, std::numeric_limits<int>::max());
    CellGrid<Cell> cameFrom(size, kUnseen);
    using Entry = std::pair<int, int>;  // cost so far, cell index z * size + x
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    cost.set(from, 0);
    cameFrom.set(from, from);
    frontier.push({0, from.z * size + from.x});
    while (!frontier.empty()) {
        const auto [sofar, index] = frontier.top();
        frontier.pop();
        const Cell cell{index % size, index / size};
        if (cell == to) {
            break;
        }
        if (sofar > cost.get(cell)) {
            continue;
        }
        for (const Side& side : kSides) {
            Cell next{cell.x + side.step.x, cell.z + side.step.z};
            int through = sofar + (onRoad(cells, next) ? 1 : kOffRoadCost);
            if (const std::optional<Cell> climbed = overLadder(cells, cell, side)) {
                next = *climbed;
                through = sofar + 2;
            } else if (!canStep(cells, cell, side)) {
                continue;
            }
            if (through < cost.get(next)) {
                cost.set(next, through);
                cameFrom.set(next, cell);
                frontier.push({through, next.z * size + next.x});
            }
        }
    }
    if (cameFrom.get(to) == kUnseen) {
        return {};
    }
    return turnsOf(cellsOfTheWay(cameFrom, from, to));
}

}  // namespace game
