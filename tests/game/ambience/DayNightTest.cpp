/*
 * Checks the day cycle: how its clock advances and wraps at 180 s, how a fraction of the day turns
 * the sun and picks the colours, and when the lamps switch. Most tests set the clock just short of
 * a threshold and step frames of a known length across it, so the exact frame of a change can be
 * asserted. Others carry one cycle through chapter loads, where it has to find the new chapter's
 * sun and lamps. The last ones feed faulty preset files and script arguments and read the reported
 * error.
 */
#include <gtest/gtest.h>

#include "engine/automation/ScriptCommands.h"
#include "engine/render/Light.h"

#include "game/GameScriptCommands.h"
#include "game/ambience/DontDestroyDayCycle.h"
#include "game/ambience/LightinManagement.h"

#include "tests/game/ambience/AmbienceFixture.h"

namespace game::testing {
namespace {

class DayNightTest : public AmbienceFixture {
protected:
    // Looked up again on each call, so a test that loads another chapter reads the cycle then in
    // the world. There must be one, since the first match is used unchecked.
    LightinManagement& cycle() const {
        return *all("DayNight").front()->getComponent<LightinManagement>();
    }
    engine::Light& sun() const { return *all("Sun").front()->getComponent<engine::Light>(); }
    // A lamp counts as lit when its first child is active; the lamp object itself is not looked
    // at. The result is in the order LampA, LampB.
    std::vector<bool> lamps() const {
        std::vector<bool> on;
        for (const char* lamp : {"LampA", "LampB"}) {
            on.push_back(all(lamp).front()->transform().child(0)->gameObject()->activeSelf());
        }
        return on;
    }
    // Runs frames of dt until the time of day reaches at least time, through midnight when it
    // lies behind.
    void runTo(float time, float dt = 0.1f) {
        // True while midnight still has to be passed. From 179 to 39 it starts true, so the 179
        // already on the clock does not count as having reached 39.
        bool wrapped = cycle().timeOfDay > time;
        for (int i = 0; i < 10000; ++i) {
            const float before = cycle().timeOfDay;
            frames(1, dt);
            // The clock falling below its value of the frame before is the sign of midnight:
            // 179.95 and a step of 0.1 give 0.05, which clears the flag for good.
            wrapped = wrapped && cycle().timeOfDay >= before;
            if (!wrapped && cycle().timeOfDay >= time) {
                return;
            }
        }
        // 10000 steps of the default 0.1 s are 1000 s, more than five whole days, so a clock that
        // stands still ends here instead of looping for ever. The failure leaves only this helper;
        // the calling test goes on.
        FAIL() << "the time of day never reached " << time;
    }
    // Alpha is left out of the comparison, although the expected colours give one.
    static void expectColor(const engine::Color& actual, const engine::Color& expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f);
        EXPECT_NEAR(actual.g, expected.g, 1e-4f);
        EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    }
};

TEST_F(DayNightTest, TheTimeOfDayWrapsAtTheEndOfTheCycle) {
    open("Chapter 12");
    cycle().timeOfDay = 179.9f;
    // 179.9 + 0.2 is 180.1, and the 0.1 beyond the end must carry over; a reset to zero would miss
    // the tolerance.
    frames(1, 0.2f);
    EXPECT_NEAR(cycle().timeOfDay, 0.1f, 1e-3f);
}

TEST_F(DayNightTest, TheSunTurnsAboutTheSkyAndTheColoursFollowTheGradients) {
    open("Chapter 12");
    frames(1);  // finds the sun by its tag
    ASSERT_TRUE(cycle().DirectionalLight);
    // t is a fraction of the day, not seconds: 0 and 1 are both midnight and 0.5 is the middle of
    // the day.
    struct Case {
        float t;
        engine::Vector3 forward;
    };
    // At midnight the moon shines straight down in the sun's place.
    for (const Case& c : {Case{0.5f, engine::Vector3::down()}, Case{0.0f, engine::Vector3::down()},
                          Case{1.0f, engine::Vector3::down()}}) {
        cycle().UpdateLighting(c.t);
        const engine::Vector3 forward = sun().transform().forward();
        EXPECT_NEAR(forward.x, c.forward.x, 1e-4f) << c.t;
        EXPECT_NEAR(forward.y, c.forward.y, 1e-4f) << c.t;
        EXPECT_NEAR(forward.z, c.forward.z, 1e-4f) << c.t;
    }
    for (const float horizon : {0.25f, 0.75f}) {
        // A quarter and three quarters of the day put the sun on the horizon, so its direction has
        // no vertical part.
        cycle().UpdateLighting(horizon);
        EXPECT_NEAR(sun().transform().forward().y, 0.0f, 1e-4f) << horizon;
    }
    cycle().UpdateLighting(0.5f);
    expectColor(engine::RenderSettings::ambientLight(), {0.6f, 0.6f, 0.5f, 1.0f});
    expectColor(engine::RenderSettings::fogColor(), {0.7f, 0.8f, 0.9f, 1.0f});
    expectColor(sun().color(), {1.0f, 0.95f, 0.9f, 1.0f});
}

TEST_F(DayNightTest, LampsGoOnAt140AndOffOnTheFirstFrameBetween40And50) {
    open("Chapter 12");
    cycle().timeOfDay = 139.5f;
    // The first step gives 139.8, still short of 140; the second gives 140.1 and lights both
    // lamps.
    frames(1, 0.3f);
    EXPECT_EQ(lamps(), (std::vector<bool>{false, false}));
    frames(1, 0.3f);
    EXPECT_EQ(lamps(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(cycle().isActiveLights);
    // Switched once: a lamp put out by hand stays out until the morning.
    all("LampA").front()->transform().child(0)->gameObject()->setActive(false);
    runTo(179.0f);
    EXPECT_EQ(lamps(), (std::vector<bool>{false, true}));
    runTo(39.0f);
    EXPECT_EQ(lamps(), (std::vector<bool>{false, true})) << "on through midnight";
    cycle().timeOfDay = 39.7f;
    // 39.7 + 0.2 is 39.9, before the morning threshold; the next step reaches 40.1 and puts out
    // LampB, the one still lit.
    frames(1, 0.2f);
    EXPECT_EQ(lamps(), (std::vector<bool>{false, true})) << "still on before 40 s";
    frames(1, 0.2f);
    EXPECT_EQ(lamps(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(cycle().isActiveLights);
}

// The darkest hour keeps a moonlight floor, so the ground and the characters stay readable.
TEST_F(DayNightTest, MidnightKeepsAMoonlightFloor) {
    open("Chapter 12");
    frames(1);
    // The floor is checked at the start of the day for both the ambient light and the sun's own
    // colour, so neither may fall to the preset's darker value there.
    cycle().UpdateLighting(0.0f);
    const engine::Color ambient = engine::RenderSettings::ambientLight();
    EXPECT_GE(ambient.r, LightinManagement::kMoonlightAmbient.r);
    EXPECT_GE(ambient.b, LightinManagement::kMoonlightAmbient.b);
    EXPECT_GE(sun().color().b, LightinManagement::kMoonlight.b);
}

// A chapter loaded (or restarted) at night lights its lamps at once, not at the next evening.
TEST_F(DayNightTest, AChapterLoadedAtNightLightsItsLampsAtOnce) {
    open("Chapter 12");
    // 150 lies past the evening threshold of 140 and, further down, 20 lies before the morning one
    // of 40, so both halves of the night are covered.
    cycle().timeOfDay = 150.0f;
    frames(2);
    ASSERT_EQ(lamps(), (std::vector<bool>{true, true}));
    load("Chapter 13");
    frames(2);
    EXPECT_EQ(lamps(), (std::vector<bool>{true, true})) << "the next chapter's lamps";
    cycle().timeOfDay = 20.0f;  // after midnight
    load("Chapter 12");
    frames(2);
    EXPECT_EQ(lamps(), (std::vector<bool>{true, true}));
}

TEST_F(DayNightTest, WithoutLampsTheStateWaitsForThem) {
    open("Chapter 12");
    world->destroyImmediate(*all("LampA").front());
    world->destroyImmediate(*all("LampB").front());
    cycle().timeOfDay = 141.0f;
    frames(3);
    // The flag may only rise once there are lamps to switch. If it rose at 141 s without them,
    // lamps arriving later that night would count as already lit.
    EXPECT_FALSE(cycle().isActiveLights);
}

TEST_F(DayNightTest, TheTimeOfDayRunsOnAcrossChapterLoads) {
    open("Chapter 12");
    seconds(2.0f);
    const float before = cycle().timeOfDay;
    EXPECT_GT(before, 11.9f);
    // With the clock near 12 s, the upper bound below tells the kept cycle from a fresh one, which
    // would read about 100.
    load("Chapter 13");  // its own cycle would start at 100 s
    ASSERT_EQ(all("DayNight").size(), 1u);
    EXPECT_GE(cycle().timeOfDay, before);
    EXPECT_LT(cycle().timeOfDay, before + 0.1f);
    // The old sun went with its chapter; the cycle needs a frame to look up the new one.
    frames(1);
    ASSERT_TRUE(cycle().DirectionalLight) << "the kept cycle finds the new chapter's sun";
    EXPECT_EQ(cycle().DirectionalLight->gameObject(), all("Sun").front());
    EXPECT_TRUE(DontDestroyDayCycle::instance);
}

TEST_F(DayNightTest, AFaultyPresetNamesItsFileAndKey) {
    const fs::path lighting = fs::path(engine::Platform::contentPath()) / "lighting";
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before the preset is loaded.
    std::ofstream(lighting / "Wrong.json") << R"({"AmbientColor": {"colorKeys": [[0, 1, 1]]},
        "DirectionalColor": {}, "FogColor": {}})";
    std::ofstream(lighting / "Short.json") << R"({"AmbientColor": {}, "FogColor": {}})";
    std::string error;
    EXPECT_EQ(LightingPresets::load("Wrong", error), nullptr);
    EXPECT_NE(error.find("Wrong.json: \"AmbientColor\""), std::string::npos) << error;
    EXPECT_EQ(LightingPresets::load("Short", error), nullptr);
    EXPECT_NE(error.find("Short.json: has no \"DirectionalColor\""), std::string::npos) << error;
    // No such file is written, so this covers a preset that cannot be found; the error still has
    // to name it.
    EXPECT_EQ(LightingPresets::load("Missing", error), nullptr);
    EXPECT_NE(error.find("Missing"), std::string::npos) << error;
}

// A script sets the hour for a picture: "day-time 0" is midnight at once, lamps lit; a time
// outside the day is refused.
TEST_F(DayNightTest, AScriptSetsTheTimeOfDay) {
    engine::ScriptCommands commands;
    addGameScriptCommands(commands);
    const engine::ScriptCommands::Parser* dayTime = commands.find("day-time");
    ASSERT_NE(dayTime, nullptr);
    // The line lives only for this call, so the action returned must not refer back to it.
    const auto parse = [&](const char* text, std::string& fault) {
        engine::ScriptLine line(text);
        return (*dayTime)(line, fault);
    };
    // In turn: no argument, the end of the day (180 is already outside), a negative time, a word,
    // and one argument too many. Each must give no action and a filled fault. No chapter is open
    // yet, so parsing cannot depend on a cycle.
    for (const char* wrong : {"", "180", "-1", "noon", "10 20"}) {
        std::string fault;
        EXPECT_EQ(parse(wrong, fault), nullptr) << wrong;
        EXPECT_NE(fault, "") << wrong;
    }
    open("Chapter 12");
    frames(2);
    cycle().timeOfDay = 90.0f;
    frames(2);
    ASSERT_EQ(lamps(), (std::vector<bool>{false, false}));
    std::string fault;
    const std::unique_ptr<engine::ScriptAction> midnight = parse("0", fault);
    ASSERT_NE(midnight, nullptr) << fault;
    engine::ScriptRun run;
    // The action sets the clock within the poll itself, before any frame runs; the lamps follow on
    // the next frame.
    EXPECT_FALSE(midnight->poll(run).failure);
    EXPECT_NEAR(cycle().timeOfDay, 0.0f, 1e-4f);
    frames(1);
    EXPECT_EQ(lamps(), (std::vector<bool>{true, true}));
    EXPECT_LT(cycle().timeOfDay, 0.1f) << "and runs on from there";
}

}  // namespace
}  // namespace game::testing
