/*
 * Drives the translating and rotating mechanisms through small JSON scenes and checks what they do
 * to an object's transform, enabled flag and sound. A test places a scene, switches a mover on
 * through setEnabled, then advances the world in steps of 0.02 s and reads the result. The enabled
 * flag works both ways: the test sets it to start a trip, and the mover clears it when the trip is
 * over. Without target angles that happens on arrival; with them the mover stays on for another
 * 3.5 s while it turns.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"

#include "game/mechanisms/SimpleRotationObject.h"
#include "game/mechanisms/SimpleTranslateObject.h"

#include "tests/game/mechanisms/MechanismFixture.h"

namespace game::testing {
namespace {

// A mover at the origin, off, with a looping travel sound, heading for the marker at x = 10.
class MoversTest : public MechanismFixture {
protected:
    // Leaving angles out gives three zeros, the case without target angles. The platform starts at
    // rotation 10, 20, 30 so that an axis kept at its starting angle can be told from one turned
    // to 0.
    void build(float smoothly, const engine::Vector3& angles = {}) {
        adopt(R"([
          {"name": "Marker", "position": [10, 0, 0]},
          {"name": "Platform", "rotation": [10, 20, 30], "components": [
            {"type": "AudioSource", "clip": "Sfx/PlatformMove", "loop": true},
            {"type": "SimpleTranslateObject", "enabled": false, "point": "Marker", "_smoothly": )" +
              std::to_string(smoothly) + R"(, "_newRotationX": )" + std::to_string(angles.x) +
              R"(, "_newRotationY": )" + std::to_string(angles.y) + R"(, "_newRotationZ": )" +
              std::to_string(angles.z) + "}]}]");
        // The mover is still disabled during this step, so tests start with the platform at x = 0.
        steps(1);
    }
    // Looked up anew on every call, so nothing stale survives a restart(). The result is
    // dereferenced unchecked: build() has to come first.
    SimpleTranslateObject& mover() { return *component<SimpleTranslateObject>("Platform"); }
    engine::AudioSource& sound() { return *component<engine::AudioSource>("Platform"); }
    float x() { return object("Platform")->transform().position().x; }
    // Runs until the mover switches itself off; the steps it took, or -1.
    int stepsUntilOff(int limit) {
        // Counting starts at 1, so a mover that goes off during the first step gives 1, and -1 can
        // only mean that the limit ran out.
        for (int i = 1; i <= limit; ++i) {
            steps(1);
            if (!mover().enabled()) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(MoversTest, EachStepCoversAShareOfTheRemainingWay) {
    struct Case {
        float smoothly;
        int steps;
        float x;
    };
    // Share per step: step duration x _smoothly, clamped to 1.
    const Case cases[] = {
        {1.0f, 1, 0.2f}, {1.0f, 2, 0.396f}, {10.0f, 1, 2.0f}, {50.0f, 1, 10.0f}, {80.0f, 1, 10.0f}};
    // With _smoothly 1 the share is 0.02: the first step covers 0.2 of 10, the second 0.02 of the
    // remaining 9.8, giving 0.396. At 80 the raw share would be 1.6; the clamp keeps the platform
    // from overshooting to 16.
    for (const Case& c : cases) {
        restart();
        build(c.smoothly);
        mover().setEnabled(true);
        steps(c.steps);
        EXPECT_NEAR(x(), c.x, 1e-4f) << c.smoothly << " x " << c.steps;
    }
}

TEST_F(MoversTest, WithoutTargetAnglesItStopsAndFallsSilentOnArrival) {
    build(5.0f);
    mover().setEnabled(true);
    steps(1);
    EXPECT_TRUE(sound().isPlaying()) << "it sounds while it travels";
    // At a share of 0.1 the distance left after n steps is 10 x 0.9^n, which drops below 0.32 at
    // about the 33rd step, far inside the limit.
    const int arrival = stepsUntilOff(200);
    ASSERT_GT(arrival, 0);
    EXPECT_LT(
        (object("Platform")->transform().position() - engine::Vector3(10, 0, 0)).sqrMagnitude(),
        0.1f);
    EXPECT_FALSE(sound().isPlaying());

    // Enabled again, it is in range on its first step, switches off at once and stays silent.
    mover().setEnabled(true);
    steps(1);
    EXPECT_FALSE(mover().enabled());
    EXPECT_FALSE(sound().isPlaying());
}

// A drawbridge: one mover takes it out, a second on the same object brings it back. It sounds
// on every trip, the third and fourth too; a mover the designer made silent never sounds.
TEST_F(MoversTest, ADrawbridgeSoundsOnEveryTrip) {
    adopt(R"([
      {"name": "Out", "position": [10, 0, 0]}, {"name": "Home", "position": [0, 0, 0]},
      {"name": "Bridge", "components": [
        {"type": "AudioSource", "clip": "Sfx/PlatformMove", "loop": true},
        {"type": "SimpleTranslateObject", "enabled": false, "point": "Out", "_smoothly": 5},
        {"type": "SimpleTranslateObject", "enabled": false, "point": "Home", "_smoothly": 5}]},
      {"name": "Quiet", "components": [
        {"type": "AudioSource", "clip": "Sfx/PlatformMove", "loop": true},
        {"type": "SimpleTranslateObject", "enabled": false, "point": "Out", "_smoothly": 5, "stopPlay": true}]}])");
    steps(1);
    auto movers = object("Bridge")->getComponents<SimpleTranslateObject>();
    ASSERT_EQ(movers.size(), 2u);
    for (int trip = 1; trip <= 4; ++trip) {
        // Odd trips use the first mover, towards Out, and even trips the second, towards Home, so
        // this relies on getComponents returning them in scene order.
        SimpleTranslateObject& mover = *movers[static_cast<std::size_t>((trip - 1) % 2)];
        mover.setEnabled(true);
        steps(2);
        EXPECT_TRUE(part<engine::AudioSource>("Bridge").isPlaying()) << "trip " << trip;
        // The cap turns a mover that never switches off into a failed expectation instead of an
        // endless loop.
        for (int i = 0; i < 300 && mover.enabled(); ++i) {
            steps(1);
        }
        EXPECT_FALSE(mover.enabled()) << "trip " << trip;
        EXPECT_FALSE(part<engine::AudioSource>("Bridge").isPlaying()) << "trip " << trip;
    }
    part<SimpleTranslateObject>("Quiet").setEnabled(true);
    // The same two steps after which Bridge was already sounding, so silence here is not just a
    // matter of looking too early.
    steps(2);
    EXPECT_FALSE(part<engine::AudioSource>("Quiet").isPlaying());
}

TEST_F(MoversTest, WithTargetAnglesItTurnsForThreeAndAHalfSecondsAfterArriving) {
    // A share of 0.02 x 50 = 1 lands the platform in the first step, so the turning time is
    // counted from there.
    build(50.0f, {0, 90, 0});
    mover().setEnabled(true);
    steps(1);
    EXPECT_NEAR(x(), 10.0f, 1e-4f) << "lands in one step";
    const engine::Vector3 target = mover()._auxNewRotation.eulerAngles();
    EXPECT_NEAR(target.x, 10.0f, 1e-3f) << "an angle of 0 keeps the starting one";
    EXPECT_NEAR(target.y, 90.0f, 1e-3f);
    EXPECT_NEAR(target.z, 30.0f, 1e-3f);
    // 3.4 s and then 0.2 s more bracket the 3.5 s: still on at 170 steps after arrival, off by
    // 180.
    seconds(3.4f);
    EXPECT_TRUE(mover().enabled());
    EXPECT_TRUE(sound().isPlaying());
    EXPECT_LT(engine::Quaternion::angle(object("Platform")->transform().rotation(),
                                        mover()._auxNewRotation),
              0.1f);
    seconds(0.2f);
    EXPECT_FALSE(mover().enabled());
}

TEST_F(MoversTest, ARoutinePendingFromAnEarlierArrivalSwitchesARestartedMoverOff) {
    build(50.0f, {0, 90, 0});
    mover().setEnabled(true);
    steps(1);
    mover().setEnabled(false);
    seconds(2.0f);
    mover().setEnabled(true);
    // The first arrival's routine runs out 3.5 s after it, though the mover was enabled since.
    const int off = stepsUntilOff(200);
    // 2 s of the 3.5 s passed while the mover was off, leaving 1.5 s, or about 75 steps. A wait
    // begun afresh by the second enabling would take about 175 steps, still within the limit, and
    // fail here.
    EXPECT_NEAR(off * kStep, 1.5f, 0.05f);
}

TEST_F(MoversTest, TheDestinationIsWhereTheMarkerWasOnTheFirstEnabling) {
    build(1.0f);
    mover().setEnabled(true);
    steps(10);
    // After ten steps the platform is only near x = 1.83, so a mover that followed the marker to
    // -10 would move back and x would shrink.
    object("Marker")->transform().setPosition({-10, 0, 0});
    mover().setEnabled(false);
    const float stopped = x();
    steps(10);
    EXPECT_FLOAT_EQ(x(), stopped) << "a disabled mover stops where it is";
    mover().setEnabled(true);
    steps(10);
    EXPECT_GT(x(), stopped) << "and carries on to the first destination";
    EXPECT_TRUE(mover().getOriginalPosition() == engine::Vector3::zero());
}

// A mover whose marker was never set stays where it is and says why, instead of heading for
// the origin.
TEST_F(MoversTest, AMoverWithoutAMarkerStaysWhereItIs) {
    adopt(
        R"([{"name": "Lost", "position": [3, 1, 2], "components": [{"type": "SimpleTranslateObject", "_smoothly": 5}]}])");
    seconds(1.0f);
    EXPECT_TRUE(object("Lost")->transform().position() == engine::Vector3(3, 1, 2));
    // Exactly one line after 50 steps: the message is not repeated on each step.
    EXPECT_EQ(loggedContaining("SimpleTranslateObject on \"Lost\": point is not set"), 1);
}

TEST_F(MoversTest, ASpinnerTurnsClockwiseAtFortySixDegreesASecondWhileSwitchedOn) {
    adopt(R"([{"name": "Spinner", "components": [{"type": "SimpleRotationObject"}]}])");
    SimpleRotationObject& spinner = *component<SimpleRotationObject>("Spinner");
    // Each call flips canRotate, so this pair cancels out and the single call further down starts
    // the spin.
    spinner.RotateObject();
    spinner.RotateObject();
    seconds(1.0f);
    EXPECT_FALSE(spinner.canRotate) << "two calls in a row leave it as it was";
    EXPECT_TRUE(object("Spinner")->transform().rotation() == engine::Quaternion::identity());

    spinner.RotateObject();
    seconds(1.0f);
    // One step turns 46 x 0.02 = 0.92 degrees, so the tolerance of 0.5 would not hide a missing or
    // extra step.
    EXPECT_NEAR(object("Spinner")->transform().eulerAngles().y, 46.0f, 0.5f);
}

}  // namespace
}  // namespace game::testing
