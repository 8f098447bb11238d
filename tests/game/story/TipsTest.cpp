/*
 * Drives the tutorial tip window in a small scene written as JSON: a tip is opened by its key or
 * by a body entering a trigger, and the tests read back the labels, the clip and whether the
 * window is shown. The language lives in a service reached through a single instance, so a test
 * sets it before it opens the tip. The last two tests check the game's own content instead: the
 * tip window template with its recorded clips, and the table of descriptions.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/localization/LocalizationService.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/render/VideoClip.h"
#include "engine/render/VideoPlayer.h"
#include "engine/text/TextLabel.h"
#include "engine/text/Utf8.h"

#include "game/story/TutorialTips.h"

#include "tests/game/story/StoryFixture.h"

namespace game::testing {
namespace {

// A tip window with its OK button as fourth child, and tip triggers along x.
class TipsTest : public StoryFixture {
protected:
    // The labels start with texts that no tip has, so a matching text must have been written by
    // the tip under test. The triggers are one unit wide, the first covering x from 4.5 to 5.5,
    // and the crate starts at -5, clear of both. A trigger lists no key here: the name of its
    // object is the key. _videoBoxClip names a missing clip, which the checks on a failed load
    // depend on.
    std::map<std::string, std::string> scenesToWrite() const override {
        return {{"Tutorial 01", R"({"objects": [
          {"name": "Tips", "components": [{"type": "TutorialTips", "backgroundTips": "Tips/Window",
            "tipsDesc": "Tips/Window/Desc#TextLabel", "tipsTitle": "Tips/Window/Title#TextLabel",
            "_videoPlayer": "Tips/Window/Clip#VideoPlayer", "_videoButtonClip": "Tips/Button",
            "_videoBoxClip": "Tips/NoSuchClip"}],
           "children": [{"name": "Window", "active": false, "children": [
             {"name": "Title", "components": [{"type": "TextLabel", "text": "old title"}]},
             {"name": "Desc", "components": [{"type": "TextLabel", "text": "old text"}]},
             {"name": "Clip", "components": [{"type": "VideoPlayer", "playOnAwake": true, "loop": true}]},
             {"name": "OkBtn", "children": [{"name": "Caption", "components": [{"type": "TextLabel", "text": "?"}]}]}]}]},
          {"name": "buttonTips", "position": [5, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}, {"type": "EnableTip"}]},
          {"name": "unknownTips", "position": [10, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}, {"type": "EnableTip"}]},
          )" + body("Crate", "Box", -5.0f) +
                                    "]}"}};
    }
    void SetUp() override {
        StoryFixture::SetUp();
        // This name must match the key in scenesToWrite, or there is no such scene to open.
        openScene("Tutorial 01");
        steps(2);
    }
    TutorialTips& tips() const { return part<TutorialTips>("Tips"); }
    std::string text(const std::string& path) const { return part<engine::TextLabel>(path).text(); }
    const std::string& clip() const { return part<engine::VideoPlayer>("Tips/Window/Clip").clip(); }
};

TEST_F(TipsTest, ATipShowsInTheCurrentLanguageWithItsClip) {
    struct Case {
        const char* language;
        const char* key;
        const char* title;
        const char* caption;
        const char* clip;
    };
    const Case cases[] = {
        {"English", "buttonTips", "Buttons", "OK", "Tips/Button"},
        {"Japanese", "boxTips", "ボックス", "わかった", "Tips/NoSuchClip"},
        {"Chinese", "movementTips", "移动", "好的", ""},
        {"Spanish", "movementTips", "Movimiento", "OK", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" in ") + c.language);
        engine::LocalizationService::instance().setCurrentLanguage(c.language);
        // The window is not closed between passes, so from the second pass on each tip has to
        // replace what the last one left, and the movement tip has to hide the picture that the
        // box tip showed.
        tips().setNewTip(c.key);
        EXPECT_TRUE(shown("Tips/Window"));
        EXPECT_EQ(text("Tips/Window/Title"), c.title);
        // The expected description is built from the table entry through withKeys, so rewording
        // the table does not break this check. The lookup result is dereferenced, so a new case
        // needs a key and language that the table has.
        EXPECT_EQ(text("Tips/Window/Desc"),
                  TutorialTips::withKeys(*engine::LocalizationService::instance().lookup(
                                             "Tips", std::string("tips.") + c.key),
                                         c.key));
        EXPECT_EQ(text("Tips/Window/OkBtn/Caption"), c.caption);
        EXPECT_EQ(clip(), c.clip);
        EXPECT_EQ(shown("Tips/Window/Clip"), std::string(c.clip) != "") << "no empty picture";
    }
    tips().CloseUI();
    EXPECT_FALSE(shown("Tips/Window"));
}

TEST_F(TipsTest, TheClipLoopsAndAMissingOneLeavesTheTipReadable) {
    tips().setNewTip("buttonTips");
    steps(1);
    const engine::VideoPlayer& player = part<engine::VideoPlayer>("Tips/Window/Clip");
    EXPECT_TRUE(player.isPlaying()) << player.failure();
    EXPECT_TRUE(player.isLooping());
    // Half a second past the end puts the player in its second round: a clip of 3 s has run for
    // about 3.5 s, which is one full lap. This holds for clips longer than that half second.
    seconds(player.length() + 0.5f);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.laps(), 1);

    // Both tips use the same player component, so the reference taken above still shows its state
    // after the change of tip.
    tips().setNewTip("boxTips");
    EXPECT_EQ(text("Tips/Window/Title"), "Box");
    EXPECT_FALSE(player.isPlaying());
    int naming = 0;
    for (const engine::Log::Line& line : engine::Log::lines()) {
        naming += line.text.find("Tips/NoSuchClip") != std::string::npos ? 1 : 0;
    }
    // At least one line is asked for, not exactly one, so the failure may be logged at more than
    // one level.
    EXPECT_GE(naming, 1) << "the missing clip is named in the log";
}

TEST_F(TipsTest, AnUnknownKeyOrLanguageOpensTheWindowAndKeepsWhatItShowed) {
    tips().setNewTip("buttonTips");
    // The box tip itself exists, so the language alone makes this lookup fail.
    engine::LocalizationService::instance().setCurrentLanguage("French");
    tips().setNewTip("boxTips");
    EXPECT_EQ(text("Tips/Window/Title"), "Buttons");
    EXPECT_EQ(text("Tips/Window/OkBtn/Caption"), "OK");
    EXPECT_EQ(clip(), "") << "the clip is cleared before the lookup";

    engine::LocalizationService::instance().setCurrentLanguage("English");
    // With English back, only the key is unknown. The window is closed first, so finding it shown
    // afterwards proves that the unknown key opened it.
    tips().CloseUI();
    tips().setNewTip("unknownTips");
    EXPECT_TRUE(shown("Tips/Window"));
    EXPECT_EQ(text("Tips/Window/Title"), "Buttons");
    EXPECT_TRUE(shown("unknownTips")) << "a trigger without a tip stays, and fires again";
}

TEST_F(TipsTest, ATriggerFiresItsTipOnceForAnyBody) {
    moveTo("Crate", 5.0f);
    steps(2);
    EXPECT_TRUE(shown("Tips/Window"));
    EXPECT_EQ(text("Tips/Window/Title"), "Buttons");
    EXPECT_FALSE(shown("buttonTips"));

    tips().CloseUI();
    // Leaving and coming back would count as a new entry; the window stays closed because the
    // trigger's object was hidden by its first firing.
    moveTo("Crate", -5.0f);
    steps(2);
    moveTo("Crate", 5.0f);
    steps(2);
    EXPECT_FALSE(shown("Tips/Window"));
}

// The game's tip window names a clip for every tip but the movement tip, each recorded from the
// game at the window's clip size and 12 to 15 seconds long.
TEST_F(TipsTest, TheTipWindowsClipsAreRecordedAtItsSize) {
    adopt(R"([{"template": "TipWindow", "name": "GameTips"}])");
    const TutorialTips& window = part<TutorialTips>("GameTips");
    for (const TutorialTips::Tip& tip : TutorialTips::tips()) {
        SCOPED_TRACE(tip.key);
        if (tip.clip == nullptr) {
            EXPECT_EQ(tip.key, "movementTips");
            continue;
        }
        std::string error;
        // tip.clip is a pointer to a member of TutorialTips, so this reads the clip name that the
        // template gave this window.
        const engine::VideoClipRef clip = engine::VideoClip::load(window.*(tip.clip), error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->width(), 320);
        EXPECT_EQ(clip->height(), 180);
        EXPECT_GE(clip->length(), 12.0f);
        EXPECT_LE(clip->length(), 15.0f);
    }
}

// Every tip has a title and a description in each language, within the lengths a tip window
// holds: 50 to 234 characters in the Latin languages, 15 to 85 in Chinese and Japanese.
TEST_F(TipsTest, EveryTipHasItsTextsInFiveLanguages) {
    const engine::LocalizationTable* table =
        engine::LocalizationService::instance().table(TutorialTips::kDescriptionTable);
    ASSERT_NE(table, nullptr);
    const char* languages[] = {"English", "Portuguese", "Spanish", "Chinese", "Japanese"};
    for (const TutorialTips::Tip& tip : TutorialTips::tips()) {
        for (const char* language : languages) {
            SCOPED_TRACE(std::string(tip.key) + " in " + language);
            EXPECT_TRUE(TutorialTips::titleIn(tip, language).has_value());
            const std::string* description = table->text("tips." + std::string(tip.key), language);
            ASSERT_NE(description, nullptr);
            // Lengths are in characters, not bytes: 85 kana take 255 bytes in UTF-8, so a byte
            // count would not fit these limits.
            const std::size_t length = engine::Utf8::length(*description);
            const bool cjk =
                std::string(language) == "Chinese" || std::string(language) == "Japanese";
            EXPECT_GE(length, cjk ? 15u : 50u);
            EXPECT_LE(length, cjk ? 85u : 234u);
        }
    }
    // The loop found a description for each tip, so equal counts mean that the table holds no
    // entry beyond them.
    EXPECT_EQ(table->entries().size(), TutorialTips::tips().size()) << "a description of no tip";
}

}  // namespace
}  // namespace game::testing
