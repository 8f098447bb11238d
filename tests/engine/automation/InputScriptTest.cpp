#include "engine/automation/InputScript.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

TEST(InputScriptTest, NamesAndTextsRunToTheEndOfTheLine) {
    std::string error;
    const auto script = InputScript::parse(
        "# comment\n"
        "at 2 expect-scene Tutorial 01\n"
        "at 0.5 click StartBtn\n"
        "at 1 select LanguageDropdown Japanese\n"
        "at 1.5 joystick -1 0.25\n"
        "at 1.5 touch 3 move 10.5 20\n"
        "at 3 expect-log Loading Ad: Interstitial_Android\n"
        "at 3 expect-active Floating Joystick false\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands;
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Click) << "commands are sorted by time";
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
    EXPECT_FALSE(c[6].expectActive);
    EXPECT_DOUBLE_EQ(script->endTime(), 3.0);
}

TEST(InputScriptTest, FaultsNameTheFileAndLine) {
    const char* faulty[] = {
        "click StartBtn",           "at -1 click StartBtn",    "at 1 click",
        "at 1 joystick 1",          "at 1 touch 0 tap 1 2",    "at 1 select OnlyName",
        "at 1 expect-active A yes", "at 1 dance",              "at nan click A",
    };
    for (const char* line : faulty) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(std::string("at 0 click A\n") + line + "\n", "s.txt", error)) << line;
        EXPECT_EQ(error.rfind("s.txt:2: ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace engine::testing
