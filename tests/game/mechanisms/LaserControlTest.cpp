/*
 * Checks how an emitter turns when its rotate button is pressed and when that button is offered at
 * all. A press sets canRotate, the following steps turn the emitter towards rotationDegree while
 * its sound plays, and reaching the heading moves rotationDegree on to the next one. The sound's
 * position also limits the turn, so the clip's length matters as much as the angle. The second
 * fixture walks characters in and out of a zone and counts the button's listeners.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"

#include "game/mechanisms/LaserControl.h"
#include "game/mechanisms/LaserUIController.h"

#include "tests/game/mechanisms/LaserFixture.h"

namespace game::testing {
namespace {

class LaserControlTest : public LaserFixture {
protected:
    // The fields are JSON text added to the emitter, so a test can change a single value and keep
    // the rest of the group.
    void build(const std::string& emitterFields = "", const std::string& clip = "Sfx/LaserTurn") {
        adopt("[" + laserGroup("Laser", {0, 1, 0}, 0.0f, 6.0f, emitterFields, clip) + "]");
        steps(1);
    }
    LaserControl& emitter() const { return part<LaserControl>("Laser/Emitter"); }
    engine::AudioSource& sound() const { return part<engine::AudioSource>("Laser/Emitter"); }
    float heading() const { return at("Laser/Emitter").transform().eulerAngles().y; }

    // Presses the rotate button and steps until the turn ends; returns the steps it took.
    int pressAndTurn(int limit = 2000) {
        part<LaserUIController>("Laser").RotateLaser();
        int taken = 0;
        // The limit ends the loop if the turn never does, and the expectation after it then
        // reports the failure.
        while (emitter().canRotate && taken < limit) {
            steps(1);
            ++taken;
            // Looks at canRotate again after the step, because the step that ends the turn also
            // ends the sound.
            if (emitter().canRotate) {
                EXPECT_TRUE(sound().isPlaying()) << "silent while turning, step " << taken;
            }
        }
        EXPECT_FALSE(emitter().canRotate) << "the turn did not end";
        return taken;
    }
};

TEST_F(LaserControlTest, FourPressesGoRoundTheHeadingsInExactQuarterTurns) {
    build();
    struct Turn {
        float heading;
        float nextDegree;
    };
    // The cycle of targets is 90, 180, -90, 0 and back to 90. A target of -90 is read back as
    // heading 270, which is why the third row looks different from the second row's next degree.
    const Turn turns[] = {{90.0f, 180.0f}, {180.0f, -90.0f}, {270.0f, 0.0f}, {0.0f, 90.0f}};
    for (const Turn& turn : turns) {
        pressAndTurn();
        EXPECT_NEAR(heading(), turn.heading, 1e-3f);
        const engine::Vector3 tilt = at("Laser/Emitter").transform().eulerAngles();
        // A tilt just below level may be read as 359.9995. Adding 180, taking the remainder by 360
        // and subtracting 180 turns that into -0.0005, which is close to 0 as it should be.
        EXPECT_NEAR(std::fmod(tilt.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f) << "level";
        EXPECT_NEAR(std::fmod(tilt.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f) << "level";
        EXPECT_EQ(emitter().rotationDegree, turn.nextDegree);
        EXPECT_FALSE(sound().isPlaying());
    }
    // Compared exactly: after a full round the rotation must be the identity again, with no
    // rounding error carried from turn to turn.
    const engine::Quaternion q = at("Laser/Emitter").transform().rotation();
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
}

TEST_F(LaserControlTest, APressWhileTurningChangesNothing) {
    build();
    part<LaserUIController>("Laser").RotateLaser();
    steps(10);
    // pressAndTurn() presses once more, so the turn is interrupted twice. Had a press counted, the
    // target would have moved past 180 or the heading past 90.
    part<LaserUIController>("Laser").RotateLaser();
    pressAndTurn();
    EXPECT_EQ(emitter().rotationDegree, 180.0f);
    EXPECT_NEAR(heading(), 90.0f, 1e-3f);
}

// A turn lasts at most timeToRotate seconds into its sound (Sfx/LaserTurn lasts 2.5 s).
TEST_F(LaserControlTest, ATurnCutShortBySoundAimsAtTheSameHeadingOnTheNextPress) {
    // Half a second of sound is too short for a quarter turn, so the emitter stops part of the way
    // and keeps 90 as its target.
    build(R"("timeToRotate": 0.5)");
    pressAndTurn();
    const float first = heading();
    EXPECT_GT(first, 5.0f);
    EXPECT_LT(first, 60.0f);
    EXPECT_EQ(emitter().rotationDegree, 90.0f);
    // The sound is back at its start, so the next press has the full half second again.
    EXPECT_EQ(sound().time(), 0.0f);

    pressAndTurn();
    EXPECT_GT(heading(), first);
    EXPECT_LT(heading(), 90.0f);
    // Counts on from the two presses already made and goes on until the target changes, which
    // happens once the heading is reached.
    for (int press = 2; emitter().rotationDegree == 90.0f && press < 20; ++press) {
        pressAndTurn();
    }
    EXPECT_NEAR(heading(), 90.0f, 1e-3f);
    EXPECT_EQ(emitter().rotationDegree, 180.0f);
}

// A clip shorter than timeToRotate that does not loop (Characters/BirdHop, 0.4 s) simply starts
// again, so the same slow turn goes on to its heading.
TEST_F(LaserControlTest, AShortClipStartsAgainAndTheTurnGoesOn) {
    // The clip starts over after 0.4 seconds, so its position never gets to the 0.5 that would cut
    // the turn short, and one press is enough.
    build(R"("timeToRotate": 0.5)", "Characters/BirdHop");
    pressAndTurn();
    EXPECT_NEAR(heading(), 90.0f, 1e-3f);
    EXPECT_EQ(emitter().rotationDegree, 180.0f);
}

TEST_F(LaserControlTest, AHeadingOutsideTheCycleIsReachedOnceAndKept) {
    // 45 is not part of the cycle and so has no successor. The target stays at 45, and later
    // presses end within a few steps because there is nothing left to turn.
    build(R"("rotationDegree": 45)");
    pressAndTurn();
    EXPECT_NEAR(heading(), 45.0f, 1e-3f);
    EXPECT_EQ(emitter().rotationDegree, 45.0f);
    for (int press = 0; press < 3; ++press) {
        EXPECT_LT(pressAndTurn(), 10);
        EXPECT_NEAR(heading(), 45.0f, 1e-3f);
        EXPECT_EQ(emitter().rotationDegree, 45.0f);
    }
}

class RotateZoneTest : public LaserFixture {
protected:
    // The zone spans x from -1 to 1 and z from -4 to -2, and both characters start well outside
    // it. The button starts hidden, so seeing it means that the zone showed it.
    void SetUp() override {
        LaserFixture::SetUp();
        adopt(
            "[" + laserGroup("Laser", {0, 1, 0}) + "," +
            R"({"name": "Zone", "position": [0, 1, -3], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "EnableAndDisableButton", "thisLaserControl": "Laser/Emitter#LaserControl", "button": "PlayerInterface/BtnRotacionar"}]},
              {"name": "PlayerInterface", "children": [{"name": "BtnRotacionar", "active": false, "components": [{"type": "Button"}]}]},)" +
            body("Mage", "Player", kAway) + "," + body("Bird", "Companion", kAway) + "]");
        steps(1);
    }
    engine::Button& button() const { return part<engine::Button>("PlayerInterface/BtnRotacionar"); }
    bool buttonShown() const { return shown("PlayerInterface/BtnRotacionar"); }
    // Moving alone triggers nothing; the step afterwards lets the zone notice who came in.
    void enter(const std::string& who) {
        moveTo(who, kZone);
        steps(1);
    }
    void leave(const std::string& who) {
        moveTo(who, kAway);
        steps(1);
    }

    static constexpr engine::Vector3 kZone{0, 1, -3};
    static constexpr engine::Vector3 kAway{10, 1, -10};
};

TEST_F(RotateZoneTest, TheMageInTheZoneShowsTheButtonThatTurnsTheEmitter) {
    enter("Mage");
    EXPECT_TRUE(buttonShown());
    // Exactly one listener: with two, a single click would be handled twice.
    EXPECT_EQ(button().onClick().listenerCount(), 1u);
    ASSERT_TRUE(button().click());
    EXPECT_TRUE(part<LaserControl>("Laser/Emitter").canRotate);

    leave("Mage");
    EXPECT_FALSE(buttonShown());
    // The listener must go when the mage leaves, or each new visit would add another.
    EXPECT_EQ(button().onClick().listenerCount(), 0u);
}

TEST_F(RotateZoneTest, TheBirdComingAndGoingLeavesTheMagesButtonWorking) {
    enter("Mage");
    enter("Bird");
    EXPECT_TRUE(buttonShown());
    EXPECT_EQ(button().onClick().listenerCount(), 1u);  // the bird adds none
    leave("Bird");
    // A few extra steps, in case the bird's leaving takes the button away with a delay.
    steps(5);
    EXPECT_TRUE(buttonShown());
    EXPECT_EQ(button().onClick().listenerCount(), 1u);
    ASSERT_TRUE(button().click());
    EXPECT_TRUE(part<LaserControl>("Laser/Emitter").canRotate);
}

TEST_F(RotateZoneTest, NoButtonWhileTheBeamIsOff) {
    // The beam is switched off before the mage enters, so this covers the check made on entry.
    at("Laser/Emitter/LaserHitBox").setActive(false);
    enter("Mage");
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(button().onClick().listenerCount(), 0u);
}

}  // namespace
}  // namespace game::testing
