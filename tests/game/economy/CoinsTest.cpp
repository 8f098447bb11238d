/*
 * Runs a chapter on a save with a known balance, moves the player onto coins by position, then
 * compares the label, the coins left, the sounds started and the record. Each test saves before it
 * starts the chapter, because the opening balance and the completed chapters come from that
 * record. The label runs ahead of the record until the exit is reached, so the two are checked
 * apart.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"

#include "game/economy/CollectCoins.h"
#include "game/flow/SceneChange.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

class CoinsTest : public ChapterFixture {
protected:
    std::size_t soundsPlayed() {
        return player()->getComponent<engine::AudioSource>()->oneShotsStarted();
    }
};

TEST_F(CoinsTest, TheLabelCarriesTheSavedBalanceAndTheExitSavesWhatWasCollected) {
    save({"Tutorial 01"}, 7);
    startChapter();
    EXPECT_EQ(coinLabel(), "7");
    for (float z : {5.0f, 7.0f, 9.0f}) {
        place(player(), {0, 1, z});
    }
    EXPECT_EQ(coinLabel(), "10");
    EXPECT_EQ(coinsLeft(), 0u);
    EXPECT_EQ(soundsPlayed(), 3u);
    EXPECT_EQ(saved().coins, 7) << "nothing is saved before the exit";
    place(player(), kExit);
    EXPECT_EQ(saved().coins, 10);
}

TEST_F(CoinsTest, APickedUpCoinIsGoneAndOtherBodiesCountNothing) {
    save({"Tutorial 01"}, 0);
    startChapter();
    place(player(), {0, 1, 11});  // an untagged trigger
    EXPECT_EQ(coinLabel(), "0");
    EXPECT_EQ(soundsPlayed(), 0u);

    // The player takes the coin at z 5, moves off and returns: a coin still there would make the
    // label 2.
    place(player(), {0, 1, 5});
    place(player(), {0, 3, 0});
    place(player(), {0, 1, 5});
    EXPECT_EQ(coinLabel(), "1");
    EXPECT_EQ(coinsLeft(), 2u);
}

// One more than this balance does not fit in a signed 64-bit integer, so the sum must be refused,
// not wrapped to a negative number.
TEST_F(CoinsTest, AtTheLargestBalanceACoinAddsNothing) {
    save({"Tutorial 01"}, std::numeric_limits<std::int64_t>::max());
    startChapter();
    place(player(), {0, 1, 5});
    EXPECT_EQ(coinLabel(), "9223372036854775807");
    EXPECT_TRUE(engine::Log::contains(
        "The coins stay at 9223372036854775807: a coin picked up (1) would take them past it"));
    place(player(), kExit);
    EXPECT_EQ(saved().coins, std::numeric_limits<std::int64_t>::max());
}

TEST_F(CoinsTest, ACoinBothCharactersTouchInOneStepCountsOnce) {
    save({"Tutorial 01"}, 0);
    startChapter();
    // Both positions are set before any frame runs, so both characters meet the coin in the same
    // step.
    player()->transform().setPosition({0, 1, 7});
    companion()->transform().setPosition({0, 1, 7});
    frames(2);
    EXPECT_EQ(coinLabel(), "1");
}

TEST_F(CoinsTest, ACompletedChapterStartsWithoutItsCoins) {
    save({"Tutorial 01", "Chapter 09"}, 4);
    startChapter();
    EXPECT_EQ(coinsLeft(), 0u);
    place(player(), {0, 1, 5});
    EXPECT_EQ(coinLabel(), "4");
}

}  // namespace
}  // namespace game::testing
