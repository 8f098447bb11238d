#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Random.h"

#include "game/tilemap/ScalingReveal.h"

namespace game {
namespace {

constexpr float kStep = 0.02f;

std::vector<ScalingReveal::Piece> pieces(int tiles, int others) {
    std::vector<ScalingReveal::Piece> list;
    for (int i = 0; i < tiles + others; ++i) {
        // Others first in child order: the reveal still puts the tiles in front.
        list.push_back(
            {i >= others, {static_cast<float>(i % 17), 0.0f, static_cast<float>(i / 17)}});
    }
    return list;
}

struct Direction {
    std::vector<std::pair<std::size_t, std::size_t>> batches;  // in completion order
    int ticks = 0;
};

// Ticks until the direction ends; a batch is recorded on the tick it reaches its full factor.
Direction runOut(ScalingReveal& reveal, std::size_t count, float scalingTime, bool growing) {
    Direction run;
    while ((growing ? reveal.growing() : reveal.shrinking()) && run.ticks < 10000) {
        ++run.ticks;
        for (const ScalingReveal::Batch& b : reveal.tick(kStep, scalingTime, count, true)) {
            if (b.factor == (growing ? 1.0f : 0.0f)) {
                run.batches.push_back({b.begin, b.end});
            }
        }
    }
    return run;
}

// 100 tiles and 300 other pieces with the defaults (50 %, 0.2 s): five batches of 0.2 s while
// growing, the size switching only once more than the 100 tiles are done; then two batches of
// 300 while shrinking, the second covering the tiles, at twice the speed.
TEST(ScalingRevealTest, TheWorkedExampleBatchesAsDescribed) {
    ScalingReveal reveal;
    engine::Random::seed(1);
    const std::vector<std::size_t> order = reveal.start(pieces(100, 300), 50.0f);
    ASSERT_EQ(order.size(), 400u);
    for (std::size_t i = 0; i < 100; ++i) {
        EXPECT_GE(order[i], 300u) << "tiles come first";
    }
    EXPECT_EQ(reveal.tileBatch(), 50);
    EXPECT_EQ(reveal.otherBatch(), 150);
    const Direction grow = runOut(reveal, 400, 0.2f, true);
    const std::vector<std::pair<std::size_t, std::size_t>> grown = {
        {0, 50}, {50, 100}, {100, 150}, {150, 300}, {300, 400}};
    EXPECT_EQ(grow.batches, grown);
    EXPECT_EQ(grow.ticks, 5 * 10);
    EXPECT_TRUE(reveal.mapReady());

    reveal.reverse();
    EXPECT_FALSE(reveal.reversed());
    const Direction shrink = runOut(reveal, 400, 0.2f, false);
    const std::vector<std::pair<std::size_t, std::size_t>> shrunk = {{0, 300}, {300, 400}};
    EXPECT_EQ(shrink.batches, shrunk);
    // 2 * 0.02 / 0.2 rounds just below 0.2 in floats, so a shrinking batch takes six ticks of
    // 0.02 s rather than five.
    EXPECT_EQ(shrink.ticks, 2 * 6);
    EXPECT_TRUE(reveal.reversed());
}

TEST(ScalingRevealTest, BatchesNeverShrinkToNothing) {
    struct Case {
        const char* what;
        int tiles;
        int others;
        float percent;
        int tileBatch;
        int otherBatch;
    };
    const Case cases[] = {
        {"a zero group size", 20, 20, 0.0f, 1, 1},
        {"an island without tiles", 0, 30, 50.0f, 1, 15},
        {"fewer than two others per batch", 40, 3, 50.0f, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScalingReveal reveal;
        reveal.start(pieces(c.tiles, c.others), c.percent);
        EXPECT_EQ(reveal.tileBatch(), c.tileBatch);
        EXPECT_EQ(reveal.otherBatch(), c.otherBatch);
        const Direction run =
            runOut(reveal, static_cast<std::size_t>(c.tiles + c.others), 0.0f, true);
        EXPECT_TRUE(reveal.mapReady()) << "growing must end";
        // A zero batch time grows one batch per tick.
        EXPECT_EQ(run.ticks, static_cast<int>(run.batches.size()));
    }
}

TEST(ScalingRevealTest, AMissingFirstPieceOrListEndsTheDirection) {
    ScalingReveal reveal;
    reveal.reverse();  // before any island: no list
    reveal.tick(kStep, 0.2f, 0, false);
    EXPECT_TRUE(reveal.reversed());
    reveal.start(pieces(4, 4), 50.0f);
    reveal.tick(kStep, 0.2f, 8, false);
    EXPECT_TRUE(reveal.mapReady());
}

// The first draw picks a shuffle in half the reveals, else the second draw one of four sweeps;
// sweeps sort by position, ties kept in child order.
TEST(ScalingRevealTest, OrdersAreDrawnAndSortedAsDescribed) {
    std::map<ScalingReveal::Order, int> drawn;
    engine::Random::seed(3);
    for (int i = 0; i < 4000; ++i) {
        ScalingReveal reveal;
        reveal.start(pieces(2, 2), 50.0f);
        ++drawn[reveal.order()];
    }
    EXPECT_NEAR(drawn[ScalingReveal::Order::Shuffled], 2000, 150);
    for (const auto order : {ScalingReveal::Order::DiagonalUp, ScalingReveal::Order::DiagonalDown,
                             ScalingReveal::Order::AlongX, ScalingReveal::Order::BottomUp}) {
        EXPECT_NEAR(drawn[order], 500, 100);
    }
    const std::vector<ScalingReveal::Piece> row = {
        {false, {3, 0, 0}}, {false, {1, 0, 5}}, {false, {1, 0, 0}}, {false, {2, 0, 0}}};
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        engine::Random::seed(seed);
        ScalingReveal reveal;
        const std::vector<std::size_t> order = reveal.start(row, 50.0f);
        if (reveal.order() == ScalingReveal::Order::AlongX) {
            EXPECT_EQ(order, (std::vector<std::size_t>{1, 2, 3, 0}));
        } else if (reveal.order() == ScalingReveal::Order::DiagonalDown) {
            EXPECT_EQ(order, (std::vector<std::size_t>{1, 0, 3, 2}));
        }
    }
}

}  // namespace
}  // namespace game
