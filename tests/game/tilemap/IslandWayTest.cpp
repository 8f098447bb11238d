#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/tilemap/IslandWay.h"

namespace game {
namespace {

// An island drawn a row per z, x to the right: 'R' road, a digit grass of that height, 'L' a
// ladder's cell (no ground), '.' a hole, 'B' a bridge (road over a hole). Roads are at height 0.
WalkableCells island(const std::vector<std::string>& rows) {
    const int size = static_cast<int>(rows.size());
    WalkableCells cells{CellGrid<bool>(size, false), CellGrid<bool>(size, false),
                        CellGrid<int>(size, 0), CellGrid<int>(size, 0),
                        CellGrid<bool>(size, false)};
    for (int z = 0; z < size; ++z) {
        for (int x = 0; x < size; ++x) {
            const char c = rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
            cells.ground.set(x, z, c == 'R' || (c >= '0' && c <= '9'));
            cells.road.set(x, z, c == 'R' || c == 'B');
            cells.heights.set(x, z, c >= '0' && c <= '9' ? c - '0' : 0);
            cells.ladders.set(x, z, c == 'L');
        }
    }
    return cells;
}

std::string text(const std::vector<Cell>& way) {
    std::string out;
    for (const Cell& c : way) {
        out += (out.empty() ? "" : " ") + std::to_string(c.x) + "," + std::to_string(c.z);
    }
    return out;
}

TEST(IslandWayTest, KeepsToTheRoadAndGoesRoundWhatBlocksIt) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Cell from;
        Cell to;
        const char* way;  // the turns, "" for no way
    };
    const std::vector<Case> cases = {
        {"a straight road", {"RRRR", "0000", "0000", "0000"}, {0, 0}, {3, 0}, "0,0 3,0"},
        {"a road with a bend", {"RR00", "0R00", "0RRR", "0000"}, {0, 0}, {3, 2}, "0,0 1,0 1,2 3,2"},
        {"a bridge over a hole", {"RBBR", "....", "....", "...."}, {0, 0}, {3, 0}, "0,0 3,0"},
        {"a ladder on the road, grass beside it",
         {"RLRR", "0000", "1111", "1111"},
         {0, 0},
         {3, 0},
         "0,0 0,1 2,1 2,0 3,0"},
        {"a ladder on the road between cliffs and water",
         {"RLRR", "1.11", "1111", "1111"},
         {0, 0},
         {3, 0},
         ""},
        {"the road's long way rather than a shortcut over the grass",
         {"R00R", "R00R", "RRRR", "0000"},
         {0, 0},
         {3, 0},
         "0,0 0,2 3,2 3,0"},
        {"up a ladder onto the ground a step higher",
         {"0L11", "....", "....", "...."},
         {0, 0},
         {3, 0},
         "0,0 3,0"},
        {"down a ladder", {"0L11", "....", "....", "...."}, {3, 0}, {0, 0}, "3,0 0,0"},
        {"a ladder below ground two steps higher",
         {"0L22", "....", "....", "...."},
         {0, 0},
         {3, 0},
         ""},
        {"a ladder climbed from its side", {"....", "0L11", ".0..", "...."}, {1, 2}, {3, 1}, ""},
        {"no road and no grass to start from",
         {"LRRR", "0000", "0000", "0000"},
         {0, 0},
         {3, 0},
         ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(wayAcross(island(c.rows), c.from, c.to)), c.way) << c.what;
    }
}

TEST(IslandWayTest, AFenceClosesItsSideOfTheRoad) {
    // The ladder on the road is passed over the grass on the south; a fence on that side of the
    // road cell before it leaves the long way round by the north.
    WalkableCells cells = island({"0000", "RLRR", "0000", "0000"});
    EXPECT_EQ(text(wayAcross(cells, {0, 1}, {3, 1})), "0,1 0,0 2,0 2,1 3,1");
    cells.fences.set(0, 1, kFenceSouth);
    EXPECT_EQ(text(wayAcross(cells, {0, 1}, {3, 1})), "0,1 0,2 2,2 2,1 3,1");
    cells.fences.set(0, 1, kFenceSouth | kFenceNorth);
    EXPECT_EQ(text(wayAcross(cells, {0, 1}, {3, 1})), "");
}

}  // namespace
}  // namespace game
