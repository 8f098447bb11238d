/*
 * Checks the island generator by rule instead of against stored maps: each plan's grids and piece
 * list are examined cell by cell, mostly over several seeds. Small helpers compose the settings,
 * and build() seeds the shared random generator and returns the generated plan. Because that
 * generator is global, seeding has to come directly before generation for a result to be
 * repeatable. Where a rule applies only to certain cells, counters make sure that such cells
 * really occurred.
 */
#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Random.h"

#include "game/tilemap/IslandGenerator.h"

namespace game {
namespace {

using engine::Random;
using GP = GeneratorParametr;

IslandSettings plainIsland(int size = 30) {
    IslandSettings s;
    s.mapSize = size;
    return s;
}

// The settings come in by value, so the caller's copy stays unchanged. between and filling are
// percentages: the chance of joining a pair beyond the first two points, and how much of the
// straight road survives thinning.
IslandSettings withRoads(IslandSettings s, int points, int between, int filling) {
    s.contentOnMap = EnableDisable::Enabled;
    s.poiCount = points;
    s.roads = EnableDisable::Enabled;
    s.roadsBetweenPOI = between;
    s.roadsFilling = filling;
    return s;
}

// The preset's holes, hills and ladders under s's size, points and roads.
IslandSettings withTerrain(const IslandSettings& s) {
    // Starts from the preset and copies back only size, points and roads. Any other field set on s
    // is lost, so changes such as mapPosition or laddersChance must be made on the result.
    IslandSettings terrain = IslandSettings::everyFeature(s.mapSize);
    terrain.contentOnMap = s.contentOnMap;
    terrain.poiCount = s.poiCount;
    terrain.roads = s.roads;
    terrain.roadsBetweenPOI = s.roadsBetweenPOI;
    terrain.roadsFilling = s.roadsFilling;
    return terrain;
}

IslandPlan build(std::uint64_t seed, const IslandSettings& settings, PieceVariants variants = {}) {
    Random::seed(seed);
    IslandGenerator::Result result = IslandGenerator::generate(settings, variants);
    // ASSERT cannot be used in a function that returns a value, so a failed generation is recorded
    // here and the test goes on with whatever plan the result holds.
    EXPECT_TRUE(result.ok()) << result.error.value_or("");
    // A member of a local is not moved out implicitly, hence the explicit move.
    return std::move(result.plan);
}

std::set<std::pair<int, int>> roadCells(const IslandPlan& plan) {
    std::set<std::pair<int, int>> cells;
    for (int z = 0; z < plan.size; ++z) {
        for (int x = 0; x < plan.size; ++x) {
            if (plan.roads.get(x, z)) {
                cells.insert({x, z});
            }
        }
    }
    return cells;
}

// The two L-shaped roads a pair of points can get.
std::pair<std::set<std::pair<int, int>>, std::set<std::pair<int, int>>> lShapes(Cell a, Cell b) {
    std::set<std::pair<int, int>> first;
    std::set<std::pair<int, int>> second;
    // For a = (2, 5) and b = (6, 3), a is the upper point. The first road runs along z = 3 and
    // turns at (2, 3); the second runs along z = 5 and turns at (6, 5). With equal z the column
    // loop does nothing and both roads are the same row.
    const Cell upper = a.z > b.z ? a : b;
    const Cell lower = a.z > b.z ? b : a;
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
        first.insert({x, lower.z});
        second.insert({x, upper.z});
    }
    // The column stops below upper.z, so the first shape lacks the upper point itself, (2, 5) in
    // that example. The caller adds the points to both sets.
    for (int z = lower.z; z < upper.z; ++z) {
        first.insert({upper.x, z});
        second.insert({lower.x, z});
    }
    return {first, second};
}

TEST(IslandGeneratorTest, LevelsResolveByTheirRules) {
    struct Case {
        GP value;
        std::optional<int> count;  // resolveCount; 0: drawn
        int size;                  // resolveSize; 0: drawn
    };
    // None gives no count at all, yet its size is drawn from 1 to 5 just as for Random. The fixed
    // levels give the same number for count and size.
    const Case cases[] = {
        {GP::None, std::nullopt, 0}, {GP::VeryLow, 1, 1}, {GP::Low, 2, 2},
        {GP::Medium, 3, 3},          {GP::High, 4, 4},    {GP::VeryHigh, 5, 5},
        {GP::Random, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(parameterName(c.value)));
        std::set<int> counts;
        std::set<int> sizes;
        // Over 200 seeds a fixed level must give a single value and a drawn one must hit all five,
        // so both a stray value and a missing one show up in the sets.
        for (std::uint64_t seed = 0; seed < 200; ++seed) {
            Random::seed(seed);
            const std::optional<int> count = resolveCount(c.value);
            ASSERT_EQ(count.has_value(), c.count.has_value());
            if (count) {
                counts.insert(*count);
            }
            sizes.insert(resolveSize(c.value));
        }
        const std::set<int> drawn = {1, 2, 3, 4, 5};
        if (c.count) {
            EXPECT_EQ(counts, *c.count == 0 ? drawn : std::set<int>{*c.count});
        }
        EXPECT_EQ(sizes, c.size == 0 ? drawn : std::set<int>{c.size});
    }
    EXPECT_FLOAT_EQ(countMultiplier(3), 0.3f);
    EXPECT_FLOAT_EQ(sizeMultiplier(4), 0.85f);
    // 0 and 6 lie outside the levels 1 to 5, and the multipliers answer 0 for them.
    EXPECT_EQ(countMultiplier(0), 0.0f);
    EXPECT_EQ(sizeMultiplier(6), 0.0f);
    EXPECT_EQ(heightLimit(2), 2);
    EXPECT_EQ(heightLimit(0), 0);
}

TEST(IslandGeneratorTest, SwitchedOffFeaturesStayOff) {
    IslandSettings s = plainIsland();
    s.holesSizes = GP::VeryHigh;  // sizes alone make no holes
    s.heightsCount = GP::VeryHigh;
    s.heightsSizes = GP::Low;
    // Hills are requested in large number but limited to height 1, the value of VeryLow.
    s.maxHeight = GP::VeryLow;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const IslandPlan plan = build(seed, s);
        int raised = 0;
        for (int z = 0; z < plan.size; ++z) {
            for (int x = 0; x < plan.size; ++x) {
                EXPECT_FALSE(plan.holes.get(x, z));
                EXPECT_LE(plan.heights.get(x, z), 1);
                // Heights are summed so that the check after the loops proves hills exist; on a
                // flat island the limit would hold without testing anything.
                raised += plan.heights.get(x, z);
            }
        }
        EXPECT_GT(raised, 0);
        // One piece for each cell, 900 for a plan of size 30, leaves no room for extra road, point
        // or ladder pieces.
        EXPECT_EQ(plan.pieces.size(), static_cast<std::size_t>(plan.size * plan.size));
    }
}

TEST(IslandGeneratorTest, TheSameSeedBuildsTheSameIsland) {
    const IslandSettings s = withTerrain(withRoads(plainIsland(40), 6, 40, 70));
    const auto same = [](const IslandPlan& a, const IslandPlan& b) {
        // The piece counts are compared before the loop, which indexes both lists with the same i.
        if (a.holes != b.holes || a.heights != b.heights || a.roads != b.roads ||
            a.ladders != b.ladders || a.pieces.size() != b.pieces.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.pieces.size(); ++i) {
            const PlacedPiece& p = a.pieces[i];
            const PlacedPiece& q = b.pieces[i];
            if (p.kind != q.kind || p.variant != q.variant || !(p.cell == q.cell) ||
                p.yaw != q.yaw || p.fences != q.fences) {
                return false;
            }
        }
        return true;
    };
    // The four numbers are the available variants of ground tiles, point tiles, ladders and
    // bridges, in that order. More than one of each makes the choice of variant part of the
    // comparison.
    const PieceVariants variants{3, 2, 2, 2};
    EXPECT_TRUE(same(build(77, s, variants), build(77, s, variants)));
    // A generator that ignored its seed would pass the line above but fail here.
    EXPECT_FALSE(same(build(77, s, variants), build(78, s, variants)));
}

// Points 0 and 1 are always joined; with no chance for the others, no other pair is; with full
// chance every point is reached.
TEST(IslandGeneratorTest, RoadsJoinTheFirstTwoPoints) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const IslandPlan plan = build(seed, withRoads(plainIsland(), 4, 0, 100));
        ASSERT_EQ(plan.pointsOfInterest.size(), 4u);
        // The pair is copied without const because the points are added to both sets. Each point
        // is a road cell even when no road reaches it, so with four points the two unjoined ones
        // must be in the expected set too.
        auto [first, second] = lShapes(plan.pointsOfInterest[0], plan.pointsOfInterest[1]);
        for (const Cell& p : plan.pointsOfInterest) {
            first.insert({p.x, p.z});
            second.insert({p.x, p.z});
        }
        const std::set<std::pair<int, int>> roads = roadCells(plan);
        // Either turn is accepted, but the whole network has to match one of them, so a single
        // extra or missing cell fails.
        EXPECT_TRUE(roads == first || roads == second);
    }
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const IslandPlan plan = build(seed, withRoads(plainIsland(), 5, 100, 100));
        std::set<std::pair<int, int>> reached{
            {plan.pointsOfInterest[0].x, plan.pointsOfInterest[0].z}};
        std::vector<std::pair<int, int>> open(reached.begin(), reached.end());
        // Flood fill from point 0 across road cells that share a side. getOr answers false beyond
        // the edge, and insert reports true only for a new cell, so each cell is queued once and
        // the loop ends.
        while (!open.empty()) {
            const auto [x, z] = open.back();
            open.pop_back();
            for (const auto& [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                if (plan.roads.getOr(x + dx, z + dz, false) &&
                    reached.insert({x + dx, z + dz}).second) {
                    open.push_back({x + dx, z + dz});
                }
            }
        }
        for (const Cell& p : plan.pointsOfInterest) {
            EXPECT_TRUE(reached.count({p.x, p.z})) << "seed " << seed;
        }
    }
}

// Points are spaced by size * sqrt(2) / 4 while that is possible.
TEST(IslandGeneratorTest, PointsKeepTheirSpacing) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const IslandPlan plan = build(seed, withRoads(plainIsland(40), 4, 0, 100));
        const auto& p = plan.pointsOfInterest;
        for (std::size_t i = 0; i < p.size(); ++i) {
            for (std::size_t j = i + 1; j < p.size(); ++j) {
                // For size 40 the limit is 40 * 1.414 / 4, about 14.1 cells in a straight line.
                // Four points fit at that distance, so no relaxed spacing is expected here.
                EXPECT_GT(std::hypot(p[i].x - p[j].x, p[i].z - p[j].z), 40 * std::sqrt(2.0) / 4);
            }
        }
    }
}

// With nothing kept, no straight cell keeps both of its continuing neighbours (every second
// cell of a long run goes); with everything kept see RoadsJoinTheFirstTwoPoints.
TEST(IslandGeneratorTest, ThinningAtZeroLeavesNoStraightTriples) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        IslandSettings s = withRoads(plainIsland(40), 6, 60, 0);
        s.holesCount = GP::Low;
        s.holesSizes = GP::Low;
        const IslandPlan plan = build(seed, s);
        // The same seed with full filling is the yardstick. The lambda owns a copy of s and is
        // mutable, so it can change the filling without touching the settings used above.
        const IslandPlan kept = build(seed, [s]() mutable {
            s.roadsFilling = 100;
            return s;
        }());
        EXPECT_LT(roadCells(plan).size(), roadCells(kept).size());
        // A neighbour counts only if it is road on solid ground. The road test comes first and is
        // false outside the map, so holes.get is asked only about cells that exist.
        const auto continues = [&](int x, int z) {
            return plan.roads.getOr(x, z, false) && !plan.holes.get(x, z);
        };
        for (const auto& [x, z] : roadCells(plan)) {
            // Road cells over a hole are left out of the rule, both as the middle cell here and as
            // a neighbour above.
            if (plan.holes.get(x, z)) {
                continue;
            }
            EXPECT_FALSE(continues(x, z - 1) && continues(x, z + 1)) << x << ", " << z;
            // A full run from x = 3 to 7 would fail at 4, where 3 and 5 are both road. Once 4 and
            // 6 are gone, cell 5 has no neighbour on either side and passes.
            EXPECT_FALSE(continues(x - 1, z) && continues(x + 1, z)) << x << ", " << z;
        }
    }
}

// Every road cell that is not a point gets the piece its road neighbours call for; in a hole,
// straight and dead-end patterns become the island's bridge and junctions stand on a tile.
TEST(IslandGeneratorTest, RoadPiecesFollowTheirNeighbours) {
    int bridges = 0;
    int junctionsInHoles = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const IslandSettings s = withTerrain(withRoads(plainIsland(40), 6, 70, 60));
        const IslandPlan plan = build(seed, s, {1, 1, 1, 3});
        for (std::size_t i = 0; i < plan.pieces.size(); ++i) {
            const PlacedPiece& piece = plan.pieces[i];
            // What remains after this are the road pieces and bridges, whose shape depends on
            // their neighbours.
            if (piece.kind == PieceKind::GroundTile || piece.kind == PieceKind::Ladder ||
                piece.kind == PieceKind::StartPoint || piece.kind == PieceKind::EndPoint ||
                piece.kind == PieceKind::SpecialPoint) {
                continue;
            }
            const int x = piece.cell.x;
            const int z = piece.cell.z;
            // East and west are x + 1 and x - 1, north and south z + 1 and z - 1. Neighbours over
            // holes count here, unlike in the thinning test, since a bridge continues the road.
            const bool e = plan.roads.getOr(x + 1, z, false);
            const bool w = plan.roads.getOr(x - 1, z, false);
            const bool n = plan.roads.getOr(x, z + 1, false);
            const bool s2 = plan.roads.getOr(x, z - 1, false);
            const int count = e + w + n + s2;
            const bool hole = plan.holes.get(x, z);
            // East with west is straight, while east with north is also a count of 2 but a turn.
            const bool straight = count == 2 && ((e && w) || (n && s2));
            // Junctions and turns are decided before the hole is looked at, so only straight cells
            // and cells with at most one neighbour can become bridges.
            if (count == 4) {
                EXPECT_EQ(piece.kind, PieceKind::RoadCrossroad);
            } else if (count == 3) {
                EXPECT_EQ(piece.kind, PieceKind::RoadTriple);
            } else if (count == 2 && !straight) {
                EXPECT_EQ(piece.kind, PieceKind::RoadRotate);
            } else if (hole) {
                EXPECT_EQ(piece.kind, PieceKind::Bridge);
                // A straight bridge has yaw 90 along x and 0 along z. A dead end turns by its only
                // neighbour: north 180, south 0, east -90, west 90. A cell without neighbours
                // falls through to 90 as well.
                EXPECT_EQ(piece.yaw, straight ? (e ? 90.0f : 0.0f)
                                              : (n    ? 180.0f
                                                 : s2 ? 0.0f
                                                 : e  ? -90.0f
                                                      : 90.0f));
                ++bridges;
            } else if (straight && !plan.isPointOfInterest(x + 1, z) &&
                       !plan.isPointOfInterest(x - 1, z)) {
                // Points are road cells too, so a point at x + 1 or x - 1 means this run goes
                // along x and touches it; such a cell takes a RoadEnd. A run along z stays
                // RoadStraight even beside a point.
                EXPECT_EQ(piece.kind, PieceKind::RoadStraight);
            } else {
                EXPECT_EQ(piece.kind, PieceKind::RoadEnd);
            }
            const bool junction = count >= 3 || (count == 2 && !straight);
            if (junction && hole) {
                // The index check must stop the test here, since the next lines read the piece
                // before this one.
                ASSERT_GT(i, 0u);
                // The tile comes directly before its junction in the list, at the same cell, so
                // the order of pieces matters here.
                EXPECT_EQ(plan.pieces[i - 1].kind, PieceKind::GroundTile);
                EXPECT_TRUE(plan.pieces[i - 1].cell == piece.cell);
                ++junctionsInHoles;
            }
        }
    }
    // Without these totals the test would also pass if no road ever crossed a hole.
    EXPECT_GT(bridges, 0);
    EXPECT_GT(junctionsInHoles, 0);
}

// A ladder stands on the low side of a one-step rise and faces it: yaw 0 climbs to x+1,
// 180 to x-1, 90 to z-1, -90 to z+1; the cell behind it is level with it.
TEST(IslandGeneratorTest, LaddersFaceTheStepTheyClimb) {
    // dx and dz lead from the ladder's cell to the higher cell; negated, they lead to the cell
    // behind it.
    struct Facing {
        float yaw;
        int dx;
        int dz;
    };
    const Facing facings[] = {{0, 1, 0}, {180, -1, 0}, {90, 0, -1}, {-90, 0, 1}};
    int ladders = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        const IslandPlan plan = build(seed, withTerrain(plainIsland(40)));
        for (const PlacedPiece& piece : plan.pieces) {
            if (piece.kind != PieceKind::Ladder) {
                continue;
            }
            ++ladders;
            // Yaws are compared exactly, so a ladder turned by anything but these four values is
            // not found and stops the test before facing is dereferenced.
            const auto facing = std::find_if(std::begin(facings), std::end(facings),
                                             [&](const Facing& f) { return f.yaw == piece.yaw; });
            ASSERT_NE(facing, std::end(facings));
            const int x = piece.cell.x;
            const int z = piece.cell.z;
            const int h = plan.heights.get(x, z);
            EXPECT_TRUE(plan.ladders.get(x, z));
            EXPECT_FALSE(plan.holes.get(x, z));
            EXPECT_FALSE(plan.holes.get(x + facing->dx, z + facing->dz));
            EXPECT_FALSE(plan.holes.get(x - facing->dx, z - facing->dz));
            // For a ladder at height 1 with yaw 90, the cell at z - 1 must be at 2 and the one at
            // z + 1 at 1.
            EXPECT_EQ(plan.heights.get(x + facing->dx, z + facing->dz), h + 1);
            EXPECT_EQ(plan.heights.get(x - facing->dx, z - facing->dz), h);
        }
    }
    // The total is taken over all eight seeds, so a single island may have few ladders.
    EXPECT_GT(ladders, 10);
    IslandSettings never = withTerrain(plainIsland(40));
    // The same terrain with a chance of 0 must place no ladder at all.
    never.laddersChance = 0;
    const IslandPlan plan = build(1, never);
    EXPECT_TRUE(std::none_of(plan.pieces.begin(), plan.pieces.end(),
                             [](const PlacedPiece& p) { return p.kind == PieceKind::Ladder; }));
}

// Levelling: points stand on solid ground with a level ring around them, roads at the average
// height.
TEST(IslandGeneratorTest, PointsAndRoadsAreLevelled) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        const IslandPlan plan = build(seed, withTerrain(withRoads(plainIsland(40), 5, 40, 100)));
        for (const Cell& p : plan.pointsOfInterest) {
            EXPECT_FALSE(plan.holes.get(p));
            for (int dz = -1; dz <= 1; ++dz) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = p.x + dx;
                    const int z = p.z + dz;
                    // The ring is clipped to the map, and row 0 and column 0 are left out of the
                    // check as well.
                    if (x >= 1 && z >= 1 && x < plan.size && z < plan.size) {
                        EXPECT_EQ(plan.heights.get(x, z), plan.averageHeight);
                    }
                }
            }
        }
        for (const auto& [x, z] : roadCells(plan)) {
            // Thinning is off in these settings, and cells over holes are included: each road cell
            // has the same height as the rings around the points.
            EXPECT_EQ(plan.heights.get(x, z), plan.averageHeight) << x << ", " << z;
        }
    }
}

// The map position moves the ground tiles only: roads, points and ladders stand at 2x, 2z.
TEST(IslandGeneratorTest, MapPositionMovesOnlyGroundTiles) {
    IslandSettings s = withTerrain(withRoads(plainIsland(20), 3, 0, 100));
    // Set after withTerrain, which would have dropped it.
    s.mapPosition = {10.0f, 3.0f, -4.0f};
    const IslandPlan plan = build(4, s);
    for (const PlacedPiece& piece : plan.pieces) {
        // The vertical part applies to each piece: height 2 gives y = 3 + 2 * 2 = 7, for roads as
        // for ground.
        const float y = 3.0f + 2.0f * static_cast<float>(piece.height);
        if (piece.kind == PieceKind::GroundTile) {
            // At cell x = 5 a ground tile stands at 10 + 10 = 20, while a road piece stands at 10.
            // Small whole numbers are exact in float, so plain equality works.
            EXPECT_EQ(piece.position.x, 10.0f + 2.0f * static_cast<float>(piece.cell.x));
            EXPECT_EQ(piece.position.z, -4.0f + 2.0f * static_cast<float>(piece.cell.z));
        } else {
            EXPECT_EQ(piece.position.x, 2.0f * static_cast<float>(piece.cell.x));
            EXPECT_EQ(piece.position.z, 2.0f * static_cast<float>(piece.cell.z));
        }
        EXPECT_EQ(piece.position.y, y);
    }
}

TEST(IslandGeneratorTest, UnbuildableSettingsNameTheirField) {
    struct Case {
        const char* field;
        IslandSettings settings;
        PieceVariants variants;
    };
    IslandSettings tooSmall = plainIsland(9);
    IslandSettings manyPoints = withRoads(plainIsland(), 3, 0, 100);
    // Six points with each pair joined, on an island full of holes, make a road cross a hole, so a
    // bridge is needed and its missing variant matters.
    IslandSettings holey = withTerrain(withRoads(plainIsland(40), 6, 100, 100));
    holey.holesCount = GP::VeryHigh;
    holey.holesSizes = GP::Medium;
    IslandSettings laddered = withTerrain(plainIsland());
    // The highest ladder chance makes the plan ask for a ladder piece.
    laddered.laddersChance = 100;
    // Apart from the size case, each entry sets one variant count to 0 and leaves the others at 1,
    // so the field named in the error can only be that one.
    const Case cases[] = {
        {"mapSize", tooSmall, {}},
        {"tiles", plainIsland(), {0, 1, 1, 1}},
        {"interestPointTiles", manyPoints, {1, 0, 1, 1}},
        {"laddersTiles", laddered, {1, 1, 0, 1}},
        {"roadBridges", holey, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        // Seeding for each case keeps its island independent of the cases before it; whether a
        // bridge or ladder is needed depends on that island.
        Random::seed(1);
        const IslandGenerator::Result result = IslandGenerator::generate(c.settings, c.variants);
        // A success has to end the test here, because the next line dereferences the error.
        ASSERT_FALSE(result.ok()) << c.field;
        EXPECT_NE(result.error->find(c.field), std::string::npos) << *result.error;
    }
}

}  // namespace
}  // namespace game
