/*
 * Runs the interstitial-ad components of the "Ads" scene against the engine's embedded advertising
 * service and judges them mostly by what they log. Tests open the scene, advance frames so that
 * the service can answer, call ShowAd, then read the log, the settings or the active scene. The
 * log is shared, so it is cleared just before a step whose output matters.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/services/EmbeddedAdvertising.h"

#include "game/GameComponents.h"
#include "game/services/AdsInitializer.h"
#include "game/services/InterstitialAds.h"
#include "game/services/InterstitialAdsLoadNextLevel.h"

#include "tests/engine/scene/WorldFixture.h"

namespace game {
namespace {

class AdsTest : public engine::testing::WorldFixture {
protected:
    engine::ContextSettings settings() override {
        engine::ContextSettings settings = WorldFixture::settings();
        settings.registerTypes = registerGameComponents;
        settings.resetState = resetGameState;
        return settings;
    }
    // The base set-up has to run first, because the service pointer is borrowed from the world it
    // provides.
    void SetUp() override {
        WorldFixture::SetUp();
        ads = world->system<engine::EmbeddedAdvertising>();
    }

    std::vector<std::string> logged() const {
        std::vector<std::string> texts;
        for (const auto& line : engine::Log::lines()) {
            texts.push_back(line.text);
        }
        return texts;
    }
    InterstitialAdsLoadNextLevel& nextLevel() {
        return *world->find("AdsLevelManager")->getComponent<InterstitialAdsLoadNextLevel>();
    }

    engine::EmbeddedAdvertising* ads = nullptr;
};

TEST_F(AdsTest, TheAdUnitFollowsThePlatform) {
    open("Ads");
    EXPECT_EQ(nextLevel()._adUnitId, "Interstitial_Android");
    EXPECT_EQ(world->find("Ads")->getComponent<AdsInitializer>()->_gameId, "5000001");
    engine::Platform::setRuntime(engine::RuntimePlatform::IPhone);
    open("Ads");
    EXPECT_EQ(nextLevel()._adUnitId, "Interstitial_iOS");
    EXPECT_EQ(world->find("Ads")->getComponent<AdsInitializer>()->_gameId, "5000002");
}

TEST_F(AdsTest, InitialisationLoadsAndAShowNeverWaits) {
    open("Ads");
    // Four frames cover initialisation and the first load; after a single frame the load is still
    // pending, which the next test relies on.
    frames(4);
    ASSERT_TRUE(ads->isLoaded("Interstitial_Android"));
    engine::Log::clear();

    nextLevel().ShowAd();
    scenes->loadScene("Empty");
    // The whole log is compared, so a callback line arriving inside ShowAd would make the list too
    // long and fail.
    EXPECT_EQ(logged(), (std::vector<std::string>{"Showing Ad: Interstitial_Android",
                                                  "Loading Ad: Interstitial_Android"}))
        << "nothing answers inside the call";
    frames(1);
    EXPECT_EQ(scenes->activeSceneName(), "Empty") << "the scene load was not delayed";
}

TEST_F(AdsTest, AShowBeforeAnyLoadFailsThroughItsCallback) {
    open("Ads");
    frames(1);  // initialised, first load still under way
    engine::Log::clear();
    nextLevel().ShowAd();
    frames(1);
    // Entries 0 and 1 are the showing and loading lines, so the callback's answer is entry 2; at()
    // throws if it never came.
    EXPECT_EQ(logged().at(2),
              "Error showing Ad Unit Interstitial_Android: NOT_READY - no advertisement of this "
              "unit has loaded");
}

TEST_F(AdsTest, ServiceFailuresAreLoggedAndNothingMoreHappens) {
    // The failure is set before the scene opens, as opening it sets initialisation going.
    ads->setFailing(engine::EmbeddedAdvertising::Operation::Initialize, true);
    open("Ads");
    frames(4);
    EXPECT_EQ(logged(),
              (std::vector<std::string>{
                  "Ads initialization failed: INTERNAL_ERROR - the service could not start"}))
        << "no load is requested";

    ads->setFailing(engine::EmbeddedAdvertising::Operation::Initialize, false);
    ads->setFailing(engine::EmbeddedAdvertising::Operation::Load, true);
    engine::Log::clear();
    open("Ads");
    frames(4);
    EXPECT_EQ(logged().back(),
              "Error loading Ad Unit: Interstitial_Android - NO_FILL - no advertisement to load");
}

TEST_F(AdsTest, EveryThirdRequestShows) {
    open("Ads");
    frames(4);
    auto& everyThird = *world->find("AdsLevelManager")->getComponent<InterstitialAds>();
    std::vector<int> counter;
    int shows = 0;
    for (int i = 0; i < 3; ++i) {
        // Clearing on each pass makes contains() answer for this request alone. The stored counter
        // goes 1, 2, then wraps to 0, and only the wrapping request shows an ad.
        engine::Log::clear();
        everyThird.ShowAd();
        counter.push_back(engine::Settings::getInt("showAds"));
        shows += engine::Log::contains("Showing Ad: Interstitial_Android") ? 1 : 0;
        EXPECT_TRUE(engine::Log::contains("Loading Ad: Interstitial_Android"))
            << "every request starts a load";
    }
    EXPECT_EQ(counter, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(shows, 1);
}

}  // namespace
}  // namespace game
