/*
 * These tests feed short scripts to InputScript::parse and check the command list it returns, or
 * the error text when it returns nothing. They cover timed lines, lines that wait without a time
 * of their own, and faulty lines. No script is run here: each test looks at parsed fields such as
 * kind, name, time and timeout, so the cases need no world and share no state.
 */
#include <gtest/gtest.h>

#include "engine/automation/InputScript.h"

namespace engine::testing {
namespace {

TEST(InputScriptTest, NamesAndTextsRunToTheEndOfTheLine) {
    std::string error;
    const auto script = InputScript::parse(
        "# comment\n"
        "at 0.5 click StartBtn\n"
        "at 1 select LanguageDropdown Japanese\n"
        "at 1.5 joystick -1 0.25\n"
        "at 1.5 touch 3 move 10.5 20\n"
        "at 2 expect-scene Tutorial 01\n"
        "at 3 expect-log Loading Ad: Interstitial_Android\n"
        "at 3 expect-active Floating Joystick false\n"
        "at 3 key Alt+Enter\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands;
    // Nine lines give eight commands, because the comment line yields none.
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Click);
    EXPECT_EQ(c[0].name, "StartBtn");
    EXPECT_EQ(c[1].name, "LanguageDropdown");
    EXPECT_EQ(c[1].text, "Japanese");
    EXPECT_EQ(c[2].x, -1.0f);
    EXPECT_EQ(c[2].y, 0.25f);
    EXPECT_EQ(c[3].fingerId, 3);
    EXPECT_EQ(c[3].touchPhase, "move");
    EXPECT_EQ(c[4].name, "Tutorial 01");
    EXPECT_EQ(c[5].name, "Loading Ad: Interstitial_Android");
    EXPECT_EQ(c[6].name, "Floating Joystick");
    // The last word is the expected state and the words before it form the name, so a name with a
    // space such as "Floating Joystick" needs no quotes.
    EXPECT_FALSE(c[6].expectActive);
    EXPECT_EQ(c[7].kind, ScriptCommand::Kind::Key);
    EXPECT_EQ(c[7].name, "Alt+Enter");
    EXPECT_DOUBLE_EQ(script->endTime(), 3.0);
}

// Lines without a time follow the line before; the waiting commands carry the timeout in force.
TEST(InputScriptTest, WaitingCommandsFollowEachOtherInFileOrder) {
    std::string error;
    const auto script = InputScript::parse(
        "walk-to Bridge Start\n"
        "timeout 45\n"
        "walk-to within 1.5 Plate A\n"
        "at 4 wait 0.25\n"
        "wait-until inactive Gate 2\n"
        "wait-until log Chapters: Tutorial 01, Tutorial 02\n"
        "wait-until still Lift\n"
        "wait-until scene Chapter 01\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands;
    // Eight lines give seven commands: "timeout 45" adds no command of its own but changes the
    // limit of the waiting commands after it.
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::WalkTo);
    EXPECT_FALSE(c[0].time.has_value());
    EXPECT_EQ(c[0].name, "Bridge Start");
    EXPECT_FLOAT_EQ(c[0].reach, ScriptCommand::kDefaultReach);
    EXPECT_FLOAT_EQ(c[0].timeout, ScriptCommand::kDefaultTimeout);
    EXPECT_EQ(c[1].name, "Plate A");
    EXPECT_FLOAT_EQ(c[1].reach, 1.5f);
    EXPECT_FLOAT_EQ(c[1].timeout, 45.0f);
    EXPECT_EQ(c[1].line, 3);
    EXPECT_EQ(*c[2].time, 4.0);
    EXPECT_FLOAT_EQ(c[2].seconds, 0.25f);
    EXPECT_EQ(c[3].condition, ScriptCommand::Condition::Inactive);
    EXPECT_EQ(c[3].name, "Gate 2");
    EXPECT_EQ(c[4].name, "Chapters: Tutorial 01, Tutorial 02");
    EXPECT_EQ(c[5].condition, ScriptCommand::Condition::Still);
    EXPECT_EQ(c[6].condition, ScriptCommand::Condition::Scene);
    EXPECT_EQ(c[6].source, "wait-until scene Chapter 01");
}

TEST(InputScriptTest, FaultsNameTheFileAndLine) {
    // Each entry must be faulty as the second line of a script. "at 0.5 click B" is well formed
    // and fails only because the line before it is at 1.
    const char* faulty[] = {
        "at -1 click StartBtn",
        "at 1 click",
        "at 1 joystick 1",
        "at 1 touch 0 tap 1 2",
        "at 1 select OnlyName",
        "at 1 expect-active A yes",
        "at 1 dance",
        "at nan click A",
        "at 0.5 click B",
        "walk-to",
        "walk-to within x A",
        "walk-to within 0 A",
        "wait -1",
        "wait 1 2",
        "wait-until near A",
        "wait-until active",
        "timeout 0",
        "at 2 timeout 5",
        "wait-until log",
        "key",
        "key Return",
    };
    for (const char* line : faulty) {
        std::string error;
        EXPECT_FALSE(
            InputScript::parse(std::string("at 1 click A\n") + line + "\n", "s.txt", error))
            << line;
        // rfind with start position 0 can match only at the beginning, so this checks the prefix
        // and leaves the rest of the message free.
        EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace engine::testing
