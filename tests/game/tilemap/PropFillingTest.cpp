/*
 * Checks how the prop filling derives its numbers, rejects road and ladder cells, spaces props and
 * reports an empty template list. The tests resolve a density and map size into FillingValues,
 * build a PropFilling over road and ladder grids, and run it against stub probes that stand in for
 * the ground, so no physics or island is needed. The grids must have the size given to resolve,
 * because positions run to twice that size and are turned back into cells. Draws come from the
 * shared Random state, so tests that depend on them seed it first.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Random.h"

#include "game/tilemap/PointSpacing.h"
#include "game/tilemap/PropFilling.h"

namespace game {
namespace {

using engine::Random;
using engine::Vector3;

TEST(PropFillingTest, DerivedValuesFollowDensityAndSize) {
    const FillingValues small = *FillingValues::resolve(GeneratorParametr::Medium, 10);
    EXPECT_EQ(small.clusters, 6);
    EXPECT_NEAR(small.spread, 2.667f, 1e-3f);
    EXPECT_FLOAT_EQ(small.perCluster, 7.0f);
    EXPECT_FLOAT_EQ(small.extent, 20.0f);
    EXPECT_EQ(small.logLine(), "6 2.666667 7");
    const FillingValues large = *FillingValues::resolve(GeneratorParametr::VeryHigh, 100);
    EXPECT_EQ(large.clusters, 100);
    EXPECT_FLOAT_EQ(large.perCluster, 120.0f);
    // None places nothing and draws nothing.
    Random::seed(4);
    EXPECT_FALSE(FillingValues::resolve(GeneratorParametr::None, 10).has_value());
    // Bits drawn after resolve must equal the first bits after reseeding with 4. One draw inside
    // resolve would make this the second value of the sequence and the comparison would fail.
    const std::uint32_t next = Random::nextBits();
    Random::seed(4);
    EXPECT_EQ(next, Random::nextBits());
}

// A candidate's cell is its coordinates halved and rounded up.
TEST(PropFillingTest, FreeCellTest) {
    CellGrid<bool> roads(10, false);
    CellGrid<bool> ladders(10, false);
    roads.set(3, 4, true);
    ladders.set(6, 1, true);
    struct NoProbe : GroundProbe {
        std::optional<Vector3> probe(float, float) override { return std::nullopt; }
        void placed(const PlacedProp&) override {}
    } probe;
    // Only the position test is called on this filling, never run, so empty template counts and a
    // probe without hits are enough.
    const PropFilling filling(roads, ladders, {}, probe);
    struct Case {
        Vector3 at;
        bool free;
        const char* why;
    };
    // For example (4.5, 6.5) halves to (2.25, 3.25) and rounds up to the road at (3, 4);
    // truncating would give the free cell (2, 3). Rounding up also pulls -0.5 to cell 0, so a
    // strip below zero still counts as island.
    const Case cases[] = {
        {{3.9f, 1, 7.2f}, true, "cell (2, 4)"},
        {{4.5f, 1, 6.5f}, false, "cell (3, 4): a road"},
        {{11.2f, 1, 1.5f}, false, "cell (6, 1): a ladder"},
        {{17.9f, 1, 3.0f}, true, "cell (9, 2): the last column"},
        {{18.1f, 1, 3.0f}, false, "cell (10, 2): past the far edge"},
        {{-0.5f, 1, 3.0f}, true, "rounds up to cell (0, 2)"},
        {{-2.5f, 1, 3.0f}, false, "cell (-1, 2): off the island"},
        {{3.0f, 1, -7.0f}, false, "cell (2, -3): off the island"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filling.isPosNotInPOI(c.at), c.free) << c.why;
    }
}

// The spacing lists answer exactly as a scan over every placed point would.
TEST(PropFillingTest, SpacingAnswersAsAFullScan) {
    Random::seed(8);
    for (const float spacing : {0.25f, 1.5f, 4.0f, 10.0f}) {
        // The bucket size is at least the spacing asked about: 2 for 0.25 and 1.5, 10 for 4 and
        // 10.
        PointSpacing buckets(spacing >= 4.0f ? 10.0f : 2.0f);
        std::vector<Vector3> all;
        for (int i = 0; i < 300; ++i) {
            const Vector3 p{Random::range(0.0f, 40.0f), Random::range(0.0f, 3.0f),
                            Random::range(0.0f, 40.0f)};
            for (int q = 0; q < 20; ++q) {
                // Candidates reach 2 units beyond the area of the points on each side, so negative
                // coordinates and buckets without points are queried too.
                const Vector3 c{Random::range(-2.0f, 42.0f), Random::range(0.0f, 3.0f),
                                Random::range(-2.0f, 42.0f)};
                // -1 marks that no point has been seen. On the first round it stays -1, so both
                // farEnough and near are expected to be true for an empty list.
                float nearest = -1.0f;
                for (const Vector3& other : all) {
                    const float d = PointSpacing::distance(c, other);
                    nearest = nearest < 0.0f ? d : std::min(nearest, d);
                }
                // Both limits are strict: a point exactly at the spacing is neither far enough nor
                // near.
                EXPECT_EQ(buckets.farEnough(c, spacing), all.empty() || nearest > spacing);
                EXPECT_EQ(buckets.near(c, spacing), nearest < spacing);
            }
            // Added only after its 20 queries, and whatever its distance to the others, so the
            // lists are compared at each length from 0 to 299.
            buckets.add(p);
            all.push_back(p);
        }
    }
}

// A flat island of tiles at height 1 everywhere in 0..2S, with a road row and a ladder.
struct FlatProbe : GroundProbe {
    float extent;
    int probes = 0;
    // Set to false, each probe misses but is still counted.
    bool hit = true;
    explicit FlatProbe(float e) : extent(e) {}
    std::optional<Vector3> probe(float x, float z) override {
        ++probes;
        // Hits go up to extent itself, past the last cell: with 30 cells, x = 59 halves to 29.5
        // and rounds up to cell 30. Turning such hits down is left to the filling.
        if (!hit || x < -1.0f || z < -1.0f || x > extent || z > extent) {
            return std::nullopt;
        }
        return Vector3{x, 1.0f, z};
    }
    void placed(const PlacedProp&) override {}
};

// Attempts run while k < N: ceil(N) of them per kind, none retried.
TEST(PropFillingTest, EveryKindMakesItsNumberOfAttempts) {
    const FillingValues v = *FillingValues::resolve(GeneratorParametr::Medium, 10);
    CellGrid<bool> none(10, false);
    FlatProbe probe(v.extent);
    // With each probe missing, no prop is placed and an attempt costs exactly one probe, so the
    // counter equals the number of attempts. That number does not depend on the draws, which is
    // why no seed is set.
    probe.hit = false;
    PropFilling filling(none, none, {1, 1, 1, 1, 1, 1, 1}, probe);
    // In numbers: 6 * 45 = 270 for the clusters, 126 scattered grass and 12 for the three large
    // kinds, 408 probes together.
    EXPECT_TRUE(filling.run(v).props.empty());
    // Per cluster 7 trees, ceil(7/3) bushes, 28 grass, 7 little stones; 7 * 6 * 3 scattered
    // grass; ceil(7/2) big stones, branches and logs.
    EXPECT_EQ(probe.probes, 6 * (7 + 3 + 28 + 7) + 126 + 3 * 4);
}

TEST(PropFillingTest, PropsKeepTheirSpacingAndStayOffRoadsAndLadders) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Random::seed(seed);
        const FillingValues v = *FillingValues::resolve(GeneratorParametr::High, 30);
        CellGrid<bool> roads(30, false);
        CellGrid<bool> ladders(30, false);
        for (int x = 0; x < 30; ++x) {
            // The road crosses the whole island at cell row 12, which covers z above 22 up to 24.
            roads.set(x, 12, true);
        }
        ladders.set(5, 5, true);
        FlatProbe probe(v.extent);
        PropFilling filling(roads, ladders, {2, 1, 3, 1, 1, 1, 2}, probe);
        const PropFilling::Result result = filling.run(v);
        ASSERT_TRUE(result.ok());
        std::vector<std::vector<Vector3>> byKind(kPropKinds);
        for (const PlacedProp& prop : result.props) {
            // Repeats the filling's own rule from position to cell; if isPosNotInPOI changes its
            // rounding, this has to follow.
            const int cx = static_cast<int>(std::ceil(prop.position.x / 2.0f));
            const int cz = static_cast<int>(std::ceil(prop.position.z / 2.0f));
            EXPECT_FALSE(cz == 12 || (cx == 5 && cz == 5)) << propKindName(prop.kind);
            EXPECT_TRUE(roads.contains(cx, cz));
            byKind[static_cast<std::size_t>(prop.kind)].push_back(prop.position);
            // Trees may lean up to 7.5 degrees either way, while bushes, grass, branches and logs
            // stand upright. The tilt of stones is left unchecked.
            if (prop.kind == PropKind::Tree) {
                EXPECT_LE(std::abs(prop.eulerAngles.x), 7.5f);
                EXPECT_LE(std::abs(prop.eulerAngles.z), 7.5f);
            } else if (prop.kind == PropKind::Bush || prop.kind == PropKind::Grass ||
                       prop.kind == PropKind::Branch || prop.kind == PropKind::Log) {
                EXPECT_EQ(prop.eulerAngles.x, 0.0f);
                EXPECT_EQ(prop.eulerAngles.z, 0.0f);
            }
        }
        // Compares each pair once. The strict limit mirrors farEnough, which refuses a distance
        // equal to the spacing.
        const auto spaced = [&](PropKind kind, float minimum) {
            const auto& list = byKind[static_cast<std::size_t>(kind)];
            for (std::size_t i = 0; i < list.size(); ++i) {
                for (std::size_t j = i + 1; j < list.size(); ++j) {
                    EXPECT_GT(PointSpacing::distance(list[i], list[j]), minimum)
                        << propKindName(kind);
                }
            }
        };
        // One tree within the limit is enough, and it may belong to a different cluster than the
        // prop.
        const auto nearTrees = [&](PropKind kind, float limit) {
            for (const Vector3& p : byKind[static_cast<std::size_t>(kind)]) {
                bool near = false;
                for (const Vector3& tree : byKind[static_cast<std::size_t>(PropKind::Tree)]) {
                    near = near || PointSpacing::distance(p, tree) < limit;
                }
                EXPECT_TRUE(near) << propKindName(kind);
            }
        };
        spaced(PropKind::Tree, 1.5f);
        spaced(PropKind::Bush, 2.0f);
        spaced(PropKind::Grass, 0.25f);
        spaced(PropKind::BigStone, 10.0f);
        spaced(PropKind::Branch, 10.0f);
        spaced(PropKind::Log, 10.0f);
        nearTrees(PropKind::Bush, 4.0f);
        nearTrees(PropKind::BigStone, 8.0f);
        nearTrees(PropKind::Branch, 8.0f);
        nearTrees(PropKind::Log, 8.0f);
        // Without this, a kind that was never placed would pass the spacing and tree checks above
        // with nothing to compare.
        for (const auto& list : byKind) {
            EXPECT_FALSE(list.empty());
        }
    }
}

TEST(PropFillingTest, AnEmptyTemplateListStopsTheFillingAndIsNamed) {
    Random::seed(2);
    const FillingValues v = *FillingValues::resolve(GeneratorParametr::Low, 20);
    CellGrid<bool> none(20, false);
    FlatProbe probe(v.extent);
    // The third count is the one for grass. Zero there has to end the run with an error naming the
    // list, while the other kinds have a template each.
    PropFilling filling(none, none, {1, 1, 0, 1, 1, 1, 1}, probe);
    const PropFilling::Result result = filling.run(v);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error->find("grassPrefabs"), std::string::npos) << *result.error;
}

}  // namespace
}  // namespace game
