/*
 * Checks how the saved language code sets the current language and how that language decides the
 * font and colour of labels. Each world test loads small JSON scenes: MultiLanguage reads the save
 * when it is created, and ManageFonts restyles the labels on the first frame or when ChangeFonts
 * is called. A save must therefore exist before the MultiLanguage scene is adopted. Fonts are
 * compared by address, so a test shows that a label uses the very font held by ManageFonts.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/text/RichTextLabel.h"
#include "engine/text/TextLabel.h"

#include "game/core/ManageFonts.h"
#include "game/core/SaveSystem.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {
namespace {

using engine::Color;
using engine::RichTextLabel;
using engine::TextLabel;

// Labels the way scenes have them: some named in the baloon list, some not, some in a closed
// window; one dialogue label with its own colour.
constexpr const char* kLabels = R"([
  {"name": "Fonts", "components": [{"type": "ManageFonts", "japaneseFont": "Japanese", "chineseFont": "Chinese",
     "cookieFont": "Cookie", "baloonFont": "Baloon", "cookieFontAsset": "Cookie", "baloonFontAsset": "Baloon"}]},
  {"name": "CoinsValue", "components": [{"type": "TextLabel"}]},
  {"name": "coinsValue", "components": [{"type": "TextLabel"}]},
  {"name": "Story", "components": [{"type": "RichTextLabel"}]},
  {"name": "Closed", "active": false, "children": [
    {"name": "btText", "components": [{"type": "TextLabel"}]},
    {"name": "Title", "components": [{"type": "TextLabel"}]},
    {"name": "DialogTxt", "components": [{"type": "TextLabel", "color": [0.2, 0.4, 0.6, 0.5]}]},
    {"name": "IntroText", "components": [{"type": "RichTextLabel"}]}]}
])";

// Adds shorthands for the save and the fonts to the world fixture. The lookups dereference the
// component directly, so the path must name an object that has it. A closed window's child is
// reached as "Closed/Title".
class LanguageAndFontsTest : public GameWorldFixture {
protected:
    void save(const char* language) {
        // A fatal failure here leaves just this helper; the calling test carries on and may then
        // fail on the language as well.
        ASSERT_TRUE(
            SaveSystem::SaveGame({"Tutorial 01"}, 0, "skin01", {"skin01"}, false, language));
    }
    ManageFonts& fonts() { return *component<ManageFonts>("Fonts"); }
    const engine::Font* fontOf(const std::string& path) {
        return component<TextLabel>(path)->font().get();
    }
    const engine::Font* assetFontOf(const std::string& path) {
        // A rich label holds a font asset that wraps a font. Returning the wrapped font allows
        // comparison with the plain labels, and a label without an asset gives null.
        const engine::FontAssetRef& asset = component<RichTextLabel>(path)->fontAsset();
        return asset ? &asset->sourceFont() : nullptr;
    }
};

TEST_F(LanguageAndFontsTest,
       TheSavedCodeSetsTheLanguageOnCreationAndTheFontsFollowOnTheFirstFrame) {
    save("ch");
    adopt(R"([{"name": "Language", "components": [{"type": "MultiLanguage"}]}])");
    // No frame has run yet, so the language must have been set while the component was being
    // created.
    EXPECT_EQ(currentLanguage(), "Chinese");
    adopt(kLabels);
    // The first frame is what makes ManageFonts apply the fonts, also to labels inside the
    // inactive window.
    frames(1);
    EXPECT_TRUE(engine::Log::contains("Idioma atualChinese"));
    const engine::Font* chinese = fonts().chineseFont.get();
    // Without this check, labels that have no font would match a missing Chinese font and the test
    // would pass for nothing.
    ASSERT_NE(chinese, nullptr);
    for (const char* path :
         {"CoinsValue", "coinsValue", "Closed/btText", "Closed/Title", "Closed/DialogTxt"}) {
        EXPECT_EQ(fontOf(path), chinese) << path;
    }
    EXPECT_EQ(assetFontOf("Story"), chinese);
    EXPECT_EQ(assetFontOf("Closed/IntroText"), chinese);
    // The scene gave this label the colour 0.2, 0.4, 0.6 at half opacity; Chinese turns it into
    // opaque black.
    const Color dialog = component<TextLabel>("Closed/DialogTxt")->color();
    EXPECT_EQ((std::array{dialog.r, dialog.g, dialog.b, dialog.a}),
              (std::array{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(LanguageAndFontsTest, LatinLanguagesUseTheBaloonFaceOnlyForExactlyTheListedNames) {
    adopt(kLabels);
    frames(1);
    EXPECT_TRUE(engine::Log::contains("Idioma atualEnglish"));
    const engine::Font* baloon = fonts().baloonFont.get();
    const engine::Font* cookie = fonts().cookieFont.get();
    // If both faces were the same font, the checks below could not tell which one a label had
    // received.
    ASSERT_NE(baloon, cookie);
    EXPECT_EQ(fontOf("CoinsValue"), baloon);
    EXPECT_EQ(fontOf("coinsValue"), cookie);  // the name test is case-sensitive
    EXPECT_EQ(fontOf("Closed/btText"), baloon);
    EXPECT_EQ(fontOf("Closed/Title"), cookie);
    EXPECT_EQ(assetFontOf("Closed/IntroText"), baloon);
    // Compares the assets themselves, since two assets could wrap the same font.
    EXPECT_EQ(component<RichTextLabel>("Closed/IntroText")->fontAsset(), fonts().baloonFontAsset);
    EXPECT_EQ(component<RichTextLabel>("Story")->fontAsset(), fonts().cookieFontAsset);
    // A Latin language leaves the dialogue colour alone, so the blue of 0.6 from the scene
    // remains.
    EXPECT_FLOAT_EQ(component<TextLabel>("Closed/DialogTxt")->color().b, 0.6f);
}

TEST_F(LanguageAndFontsTest, AJapanesePassTurnsTheDialogueBlackAndALatinPassLeavesItSo) {
    adopt(kLabels);
    frames(1);
    engine::LocalizationService::instance().setCurrentLanguage("Japanese");
    // Setting the language is followed by an explicit pass, because the first frame has already
    // gone by.
    fonts().ChangeFonts();
    EXPECT_EQ(fontOf("Closed/Title"), fonts().japaneseFont.get());
    EXPECT_NE(fontOf("Closed/Title"), fonts().chineseFont.get());
    EXPECT_EQ(assetFontOf("Story"), fonts().japaneseFont.get());
    engine::LocalizationService::instance().setCurrentLanguage("Portuguese");
    fonts().ChangeFonts();
    EXPECT_TRUE(engine::Log::contains("Idioma atualPortuguese"));
    EXPECT_EQ(fontOf("Closed/Title"), fonts().cookieFont.get());
    // The font goes back to the Latin face but the colour does not: blue stays at 0.0 instead of
    // 0.6 and opacity at 1.0 instead of 0.5. The earlier colour is not restored.
    EXPECT_FLOAT_EQ(component<TextLabel>("Closed/DialogTxt")->color().b, 0.0f);
    EXPECT_FLOAT_EQ(component<TextLabel>("Closed/DialogTxt")->color().a, 1.0f);
}

TEST_F(LanguageAndFontsTest, AnUnknownCodeOrNoSaveLeavesTheLanguageAsItWas) {
    engine::LocalizationService::instance().setCurrentLanguage("Spanish");
    save("fr");
    // Cleared after saving, so the empty log below speaks only for the scene that reads the
    // unknown code.
    engine::Log::clear();
    adopt(R"([{"name": "Language", "components": [{"type": "MultiLanguage"}]}])");
    EXPECT_EQ(currentLanguage(), "Spanish");
    EXPECT_TRUE(engine::Log::lines().empty());

    // Codes are matched by exact case, so a capital "JP" counts as unknown too.
    save("JP");
    adopt(R"([{"name": "Again", "components": [{"type": "MultiLanguage"}]}])");
    EXPECT_EQ(currentLanguage(), "Spanish");

    // With the file gone the language stays as it was, but unlike an unknown code this is logged,
    // with the path.
    fs::remove(savePath());
    adopt(R"([{"name": "NoSave", "components": [{"type": "MultiLanguage"}]}])");
    EXPECT_EQ(currentLanguage(), "Spanish");
    EXPECT_TRUE(engine::Log::contains("Save file not found in " + savePath()));
}

TEST(ManageFontsTest, NameAndColourRules) {
    ManageFonts fonts;
    for (std::string_view name : ManageFonts::_baloonTexts) {
        EXPECT_TRUE(fonts.fontIsBaloon(name)) << name;
    }
    // Near misses that must not match: another case, a trailing space, the empty name, and
    // DialogTxt, which has a colour rule but is not in the baloon list.
    for (const char* name :
         {"coinsValue", "CoinsValue ", "Text", "Text (tmp)", "Item label", "DialogTxt", ""}) {
        EXPECT_FALSE(fonts.fontIsBaloon(name)) << '"' << name << '"';
    }
    const Color mine(0.1f, 0.2f, 0.3f, 0.4f);
    const Color black = fonts.setColor("DialogTxt", mine);
    EXPECT_EQ((std::array{black.r, black.g, black.b, black.a}),
              (std::array{0.0f, 0.0f, 0.0f, 1.0f}));
    // The colour rule is just as exact. IntroText uses the baloon font yet keeps its own colour,
    // so the two rules do not depend on each other.
    for (const char* name : {"dialogTxt", "DialogTxt ", "IntroText"}) {
        EXPECT_FLOAT_EQ(fonts.setColor(name, mine).r, 0.1f) << name;
        EXPECT_FLOAT_EQ(fonts.setColor(name, mine).a, 0.4f) << name;
    }
}

}  // namespace
}  // namespace game::testing
