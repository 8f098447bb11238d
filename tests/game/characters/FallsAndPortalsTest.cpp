/*
 * Runs a chapter and checks what happens when a character drops off the level or steps into a
 * portal. Falls are either simulated frame by frame or handed straight to the Respawn on
 * CatchingSurface, and the count they leave is read back from the saved settings. Portal tests
 * move a character with place, then compare positions and the whoIs of the Teleport that was
 * entered. The fixture starts the chapter first and empties the log last, so that log checks see
 * what the test itself caused.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Settings.h"

#include "game/characters/MovementController.h"
#include "game/characters/Respawn.h"
#include "game/characters/Teleport.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

class FallsAndPortalsTest : public ChapterFixture {
protected:
    void SetUp() override {
        ChapterFixture::SetUp();
        save({"Tutorial 01"}, 0);
        startChapter();
        frames(4);  // the advertisement service is up and has an ad loaded
        engine::Log::clear();
    }
    Respawn& surface() { return *component<Respawn>("CatchingSurface"); }
    // Reports a touch directly, filling in just the body, so a fall can be tested without waiting
    // for physics to bring the character down.
    void landOnSurface(engine::GameObject* body) {
        engine::Collision collision;
        collision.gameObject = body;
        surface().onCollisionEnter(collision);
    }
    // The default of -1 tells a count that was never saved from one that went back to 0.
    static int falls() { return engine::Settings::getInt(Respawn::kDieTimeKey, -1); }
    static void near(const engine::Vector3& actual, const engine::Vector3& expected) {
        EXPECT_LT((actual - expected).magnitude(), 0.05f)
            << actual.x << ", " << actual.y << ", " << actual.z;
    }
    void giveControlToCompanion() {
        player()->getComponent<MovementController>()->setEnabled(false);
        companion()->getComponent<MovementController>()->setEnabled(true);
    }
};

TEST_F(FallsAndPortalsTest, AFallPutsTheCharacterBackAtItsPointAndCountsIt) {
    player()->transform().setPosition({1, -15, 1});
    // Stops at the first counted fall, so the position is read right after the respawn; 120 frames
    // bound the wait if no fall gets counted.
    for (int frame = 0; frame < 120 && falls() < 1; ++frame) {
        frames(1);
    }
    ASSERT_EQ(falls(), 1);
    near(player()->transform().position(), {0, 1, 0});
    landOnSurface(companion());
    near(companion()->transform().position(), {3, 0.5f, 0});
    EXPECT_EQ(falls(), 2) << "both characters share the count";
    engine::Settings::reload();
    EXPECT_EQ(falls(), 2) << "the count lasts across launches";
}

// The count before a fall, with or without the chapter's ad component, and what the fall leaves.
TEST_F(FallsAndPortalsTest, EverySixthFallAsksForAnAdvertisement) {
    struct Case {
        int before;
        bool adComponent;
        int after;
        bool adShown;
    };
    // With the ad component, a count that reaches six or more goes back to 0 and shows the ad: 5
    // becomes 6 and then 0, and 9 ends at 0 as well. Without it the count just grows, from 5 to 6
    // and from 6 to 7.
    const std::vector<Case> cases = {
        {0, true, 1, false}, {4, true, 5, false},  {5, true, 0, true},
        {9, true, 0, true},  {5, false, 6, false}, {6, false, 7, false},
    };
    for (const Case& c : cases) {
        engine::Settings::setInt(Respawn::kDieTimeKey, c.before);
        surface()._interstitialAdsLoadNextLevel =
            c.adComponent ? object("AdsLevelManager")->getComponent<InterstitialAdsLoadNextLevel>()
                          : nullptr;
        engine::Log::clear();
        landOnSurface(player());
        EXPECT_EQ(falls(), c.after) << "from " << c.before;
        EXPECT_EQ(engine::Log::contains("Showing Ad: Interstitial_Android"), c.adShown)
            << "from " << c.before;
    }
}

TEST_F(FallsAndPortalsTest, ABoxOnTheSurfaceIsNeitherMovedNorCounted) {
    engine::GameObject* crate = world->createObject("Crate");
    crate->setTag("Box");
    crate->transform().setPosition({5, -15, 5});
    crate->addComponent<engine::Rigidbody>();
    crate->addComponent<engine::BoxCollider>();
    frames(90);
    // From -15 the crate has to drop past -18 within 90 frames, which shows that the surface did
    // not send it back up.
    EXPECT_LT(crate->transform().position().y, -18.0f);
    EXPECT_EQ(falls(), -1);
}

TEST_F(FallsAndPortalsTest, APortalSendsTheCharacterUnderControlNextToTheOtherOne) {
    EXPECT_TRUE(object("PointA/Sparks")->activeSelf());
    EXPECT_FLOAT_EQ(component<engine::AudioSource>("Puzzles Audio Manager")->volume(),
                    Teleport::kPuzzleVolume);

    // Into PointB: to PointA (-10, 1, 0), raised by 0.5 and shifted by (2, 0, 0).
    place(player(), {10, 1, 0});
    near(player()->transform().position(), {-8, 1.5f, 0});
    EXPECT_EQ(component<Teleport>("PointB")->whoIs, "Player");

    // The bird, not under control, walks into PointA: the mage travels, the bird stays.
    place(player(), {0, 1, 0});
    place(companion(), {-10, 1, 0});
    near(player()->transform().position(), {12, 1.5f, 0});
    near(companion()->transform().position(), {-10, 1, 0});

    giveControlToCompanion();
    // Takes the bird out of PointA, where the previous step left it, before the mage walks in
    // there.
    place(companion(), {3, 0.5f, 0});
    place(player(), {-10, 1, 0});
    near(companion()->transform().position(), {12, 1.5f, 0});
    EXPECT_EQ(component<Teleport>("PointA")->whoIs, "Companion");
}

TEST_F(FallsAndPortalsTest, APortalIgnoresOtherBodiesAndUnknownNames) {
    engine::GameObject* crate = world->createObject("Crate");
    crate->addComponent<engine::BoxCollider>();
    Teleport& portal = *component<Teleport>("PointA");
    portal.onTriggerEnter(*crate->getComponent<engine::BoxCollider>());
    EXPECT_EQ(portal.whoIs, "");

    // The portal goes by the name of its object: under one that is neither PointA nor PointB, the
    // mage stays at its starting point.
    object("PointA")->setName("PointC");
    portal.onTriggerEnter(*player()->getComponent<engine::Collider>());
    near(player()->transform().position(), {0, 1, 0});
}

}  // namespace
}  // namespace game::testing
