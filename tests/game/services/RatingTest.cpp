/*
 * Runs the rating prompt against a small menu scene written to disk, with the review service's own
 * steps left to finish over a few frames. Each test seeds the settings and the save, opens the
 * menu through startMenu, lets frames pass, then reads the settings, the save file, the log and
 * the buttons. The settings and the save outlive a scene load, so a second startMenu within one
 * test continues from what the first one left. State must be seeded before the scene opens,
 * because the menu counts the launch and decides about the review as it starts.
 */
#include <cstdint>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/platform/Settings.h"
#include "engine/services/EmbeddedReview.h"
#include "engine/ui/Button.h"

#include "game/core/SaveSystem.h"
#include "game/services/RManager.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {
namespace {

// A main menu with what the rating prompt needs: the controller that makes sure a save exists,
// the rate-us window with its review button, and the entry button that opens it.
class RatingTest : public GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        engine::Settings::reload();
        // Borrowed from the world, which exists only once the base SetUp has run. It is fetched
        // once and used across scene loads, so its flow counter keeps adding up through a test.
        review = world->system<engine::EmbeddedReview>();
    }
    std::string prepareContent() override {
        const fs::path content = testFolder / "content";
        fs::create_directories(content / "scenes");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the world reads it. The folder has to exist first, since ofstream
        // creates none.
        std::ofstream(content / "scenes" / "scenes.json") << R"({"scenes": ["Menu"]})";
        std::ofstream(content / "scenes" / "Menu.json") << R"({"objects": [
          {"name": "MenuGameController", "components": [{"type": "MenuGameController"}]},
          {"name": "OpenReviewBtn", "active": false, "components": [{"type": "Button", "onClick": [
            {"target": "Rating#RateUsWindow", "method": "openWindow"}]}]},
          {"name": "RateUsWindow", "children": [
            {"name": "ReviewBtn", "components": [{"type": "Button", "onClick": [
              {"target": "Rating#RManager", "method": "RequestReviews"}]}]},
            {"name": "CloseBtn", "components": [{"type": "Button", "onClick": [
              {"target": "Rating#RateUsWindow", "method": "closeWindow"}]}]}]},
          {"name": "Rating", "components": [
            {"type": "RManager", "btnReview": "RateUsWindow/ReviewBtn#Button",
             "btnOpenReview": "OpenReviewBtn"},
            {"type": "RateUsWindow", "rateUsWindow": "RateUsWindow"}]}
        ]})";
        return content.string();
    }

    // A start of the main menu after `before` earlier ones, with a save of coins (none: the
    // first run, whose save the menu writes).
    void startMenu(int before, const std::string& reviewed, std::optional<std::int64_t> coins) {
        // Zero writes nothing, so the count already stored stays. In a fresh store that makes this
        // the first start; later in a test it means one more start after the last.
        if (before > 0) {
            engine::Settings::setInt("TimesLaunched", before);
        }
        // An empty string leaves the key as it is, which is how a test gets a missing key or keeps
        // the answer of an earlier visit.
        if (!reviewed.empty()) {
            engine::Settings::setString("AlreadyReviewed", reviewed);
        }
        if (coins) {
            // A fatal assertion in a helper leaves only the helper: the test goes on after the
            // call, with the failure recorded.
            ASSERT_TRUE(
                SaveSystem::SaveGame({"Tutorial 01"}, *coins, "skin01", {"skin01"}, false, "en"));
        }
        const std::optional<engine::LoadError> error =
            engine::SceneManager::current().openNow("Menu");
        ASSERT_FALSE(error.has_value()) << error->text();
        // One frame lets the menu's components start and hide the window, but does not finish a
        // review flow. Tests that expect one run ten more frames.
        frames(1);
    }
    GameData saved() {
        LoadResult loaded = SaveSystem::readRecord(savePath());
        EXPECT_TRUE(loaded.hasRecord()) << loaded.errorText();
        // The default record only lets the test carry on after a failed read; the expectation
        // above has already marked it as failed.
        return loaded.hasRecord() ? loaded.takeRecord() : GameData::defaultRecord();
    }
    RManager& manager() const { return *component<RManager>("Rating"); }
    bool entryShown() const { return object("OpenReviewBtn")->activeSelf(); }

    engine::EmbeddedReview* review = nullptr;
};

TEST_F(RatingTest, TheFirstStartCountsOneAndMarksTheInstallNotReviewed) {
    startMenu(0, "", std::nullopt);
    EXPECT_EQ(engine::Settings::getInt("TimesLaunched"), 1);
    EXPECT_EQ(engine::Settings::getString("AlreadyReviewed"), "false");
    EXPECT_TRUE(engine::Log::contains("The app has been lauched 1 times"));
    EXPECT_FALSE(entryShown());
    EXPECT_FALSE(object("RateUsWindow")->activeSelf()) << "hidden on the first frame";
}

TEST_F(RatingTest, TheFlowStartsByItselfOnlyOnThe20th30thAnd40thStartBeforeAReview) {
    struct Case {
        int start;
        const char* reviewed;
        bool entry;
        bool flow;
    };
    // The entry button appears from start 10 and stays, even after a review. The flow needs one of
    // the three exact starts and the stored text "false": start 30 with "true" does not run it,
    // and neither does start 30 with no key at all.
    const Case cases[] = {
        {9, "false", false, false}, {10, "false", true, false}, {20, "false", true, true},
        {21, "false", true, false}, {30, "true", true, false},  {30, "", true, false},
        {40, "false", true, true},  {41, "false", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + " reviewed \"" + c.reviewed + "\"");
        // Clears what the case before left behind. Otherwise the "true" stored at start 30 would
        // still be there for the next case, whose empty text writes nothing.
        engine::Settings::deleteAll();
        // The counter runs on through all the cases, so each is judged by the difference.
        const int flowsBefore = review->flowsCompleted();
        startMenu(c.start - 1, c.reviewed, 30);
        frames(10);
        EXPECT_EQ(engine::Settings::getInt("TimesLaunched"), c.start);
        EXPECT_EQ(entryShown(), c.entry);
        EXPECT_EQ(review->flowsCompleted() - flowsBefore, c.flow ? 1 : 0);
        EXPECT_EQ(saved().coins, c.flow ? 40 : 30);
        EXPECT_EQ(engine::Settings::getString("AlreadyReviewed"), c.flow ? "true" : c.reviewed);
    }
}

// Neither the balance nor the launch count overflows: both stay at the largest value.
TEST_F(RatingTest, TheRewardAndTheCountStopAtTheirLargestValues) {
    constexpr std::int64_t kMostCoins = std::numeric_limits<std::int64_t>::max();
    // 19 earlier starts make this the 20th, so the flow runs to its end. The balance has no room
    // for the 10 coins and must stay put rather than wrap to a negative number.
    startMenu(19, "false", kMostCoins);
    frames(10);
    EXPECT_EQ(review->flowsCompleted(), 1);
    EXPECT_EQ(saved().coins, kMostCoins);
    EXPECT_TRUE(engine::Log::contains(
        "The coins stay at 9223372036854775807: the review reward (10) would take them past it"));

    // The stored count is already the largest int, so adding this start would overflow. The count
    // is held, and being above 10 it still shows the entry button.
    startMenu(std::numeric_limits<int>::max(), "true", 5);
    EXPECT_EQ(engine::Settings::getInt("TimesLaunched"), std::numeric_limits<int>::max());
    EXPECT_TRUE(
        engine::Log::contains("TimesLaunched stays at 2147483647, the largest count it can hold"));
    EXPECT_TRUE(entryShown());
}

TEST_F(RatingTest, AFailedRequestIsLoggedAndRewardsNothing) {
    // The request is the first of the two steps that can be made to fail here. It has to be set
    // before the menu opens, because the 20th start begins the flow by itself.
    review->setFailing(engine::EmbeddedReview::Step::Request, true);
    startMenu(19, "false", 7);
    frames(10);
    EXPECT_TRUE(engine::Log::contains("SERVICE_UNAVAILABLE"));
    EXPECT_TRUE(manager().processWithError);
    EXPECT_EQ(saved().coins, 7);
    EXPECT_EQ(engine::Settings::getString("AlreadyReviewed"), "false");
    EXPECT_TRUE(component<engine::Button>("RateUsWindow/ReviewBtn")->interactable())
        << "the player can try again";

    review->setFailing(engine::EmbeddedReview::Step::Request, false);
    review->setFailing(engine::EmbeddedReview::Step::Launch, true);
    // Asks again in the same visit, as the review button would, so the launch count stays at 20.
    // This time the request succeeds and the launch step fails, and the 7 coins must again be
    // untouched.
    manager().RequestReviews();
    frames(10);
    EXPECT_TRUE(engine::Log::contains("INTERNAL_ERROR"));
    EXPECT_EQ(saved().coins, 7);
}

TEST_F(RatingTest, TheRewardKeepsWhatTheMenuSavedMeanwhileAndIsGivenOncePerVisit) {
    startMenu(19, "false", 3);
    // The player picks Japanese in the settings while the flow runs.
    GameData record = saved();
    record.language = "jp";
    // Written after the flow has begun and before it ends. The reward must therefore read the save
    // again when it is paid: 3 + 10 gives 13 with "jp" kept, while a copy taken at the start would
    // bring back "en".
    ASSERT_TRUE(SaveSystem::writeRecord(savePath(), record));
    frames(10);
    EXPECT_EQ(saved().coins, 13);
    EXPECT_EQ(saved().language, "jp");

    // The review button stays usable in this visit, and a second flow adds nothing.
    engine::Button* reviewButton = component<engine::Button>("RateUsWindow/ReviewBtn");
    EXPECT_TRUE(reviewButton->interactable());
    // The window has been hidden since the first frame, so it is shown again before its button is
    // pressed.
    object("RateUsWindow")->setActive(true);
    EXPECT_TRUE(reviewButton->click());
    frames(10);
    EXPECT_EQ(review->flowsCompleted(), 2);
    EXPECT_EQ(saved().coins, 13);

    // The next visit reads the review and disables the button.
    startMenu(0, "", std::nullopt);
    // This is start 21, with the settings and save of the first visit, so no flow starts by itself
    // and the stored "true" decides the button's state.
    EXPECT_EQ(engine::Settings::getString("AlreadyReviewed"), "true");
    EXPECT_FALSE(component<engine::Button>("RateUsWindow/ReviewBtn")->interactable());
}

}  // namespace
}  // namespace game::testing
