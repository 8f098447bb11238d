/*
 * Checks that the menu's languages can be both drawn and chosen. Texts from the localization
 * tables and from the game's constants are decoded to code points and looked up in the faces used
 * for their language, and the dropdown's options are compared with the table of language names.
 * The tests work on the opened menu scene, which supplies the fonts and the dropdown.
 */
#include <gtest/gtest.h>

#include "engine/localization/LocalizationService.h"
#include "engine/text/Utf8.h"

#include "game/core/Constants.h"
#include "game/core/ManageFonts.h"

#include "tests/game/flow/MenuFixture.h"

namespace game::testing {
namespace {

class MenuTextsTest : public MenuFixture {
protected:
    // The scene must be open before the fonts are looked up, because the ManageFonts component is
    // part of it.
    void SetUp() override {
        MenuFixture::SetUp();
        openMenu();
        fonts_ = component<ManageFonts>("MenuGameController");
    }

    // The faces a text of this language may be drawn with: the language's own for Chinese and
    // Japanese, either Latin face (labels may be baloon or cookie) for the others.
    std::vector<const engine::Font*> facesFor(std::string_view language) const {
        if (language == Constants::CHINESE) {
            return {fonts_->chineseFont.get()};
        }
        if (language == Constants::JAPANESE) {
            return {fonts_->japaneseFont.get()};
        }
        return {fonts_->cookieFont.get(), fonts_->baloonFont.get()};
    }
    // Every face listed for the language must have all the glyphs, not just one of them. An ASSERT
    // leaves this function alone, so the callers' loops go on to the next text and one run reports
    // all the failures.
    void expectDrawable(std::string_view text, std::string_view language,
                        const std::string& where) const {
        const std::optional<std::u32string> codepoints = engine::Utf8::decode(text);
        ASSERT_TRUE(codepoints) << where;
        for (const engine::Font* face : facesFor(language)) {
            ASSERT_NE(face, nullptr) << where;
            std::string missing;
            for (char32_t c : face->missingGlyphs(*codepoints)) {
                // Missing characters are gathered as text, so the failure message shows the
                // characters themselves.
                missing += engine::Utf8::encode(c);
            }
            EXPECT_EQ(missing, "") << where << " in " << face->familyName();
        }
    }

    ManageFonts* fonts_ = nullptr;
};

TEST_F(MenuTextsTest, EveryTableTextHasAllItsGlyphsInTheFontsOfItsLanguage) {
    const auto& tables = engine::LocalizationService::instance().tables();
    // Without tables the loops below would check nothing and still pass.
    ASSERT_FALSE(tables.empty());
    for (const engine::LocalizationTable& table : tables) {
        for (const auto& [key, texts] : table.entries()) {
            for (const auto& [language, text] : texts) {
                expectDrawable(text, language, table.name() + "/" + key + " (" + language + ")");
            }
        }
    }
}

TEST_F(MenuTextsTest, LanguageNamesAndIntrosHaveAllTheirGlyphs) {
    const std::pair<std::string_view, std::string_view> intros[] = {
        {Constants::ENGLISH_INTRO, Constants::ENGLISH},
        {Constants::PORTUGUESE_INTRO, Constants::PORTUGUESE},
        {Constants::SPANISH_INTRO, Constants::SPANISH},
        {Constants::CHINESE_INTRO, Constants::CHINESE},
        {Constants::JAPANESE_INTRO, Constants::JAPANESE}};
    for (const auto& [intro, language] : intros) {
        expectDrawable(intro, language, std::string(language) + " intro");
    }
    // The dropdown names every language in the current one.
    for (std::size_t shownIn = 0; shownIn < Constants::LANGUAGES.size(); ++shownIn) {
        for (const Language& language : Constants::LANGUAGES) {
            // names[shownIn] is the language's name as written in LANGUAGES[shownIn], so the face
            // follows the language shown in, not the one named: the Japanese word for Chinese
            // needs the Japanese font.
            expectDrawable(language.names[shownIn], Constants::LANGUAGES[shownIn].displayName,
                           std::string(language.names[shownIn]));
        }
    }
}

TEST_F(MenuTextsTest, TheLanguageDropdownOffersExactlyTheNamesInEachLanguage) {
    for (std::size_t shownIn = 0; shownIn < Constants::LANGUAGES.size(); ++shownIn) {
        // No frame is run between this call and the check, so the dropdown has to refill its
        // options during the change itself.
        engine::LocalizationService::instance().setCurrentLanguage(
            std::string(Constants::LANGUAGES[shownIn].displayName));
        std::vector<std::string> expected;
        for (const Language& language : Constants::LANGUAGES) {
            expected.emplace_back(language.names[shownIn]);
        }
        // Whole lists are compared, so a wrong order, a duplicate or an extra entry fails as well
        // as a wrong name.
        EXPECT_EQ(dropdown().options(), expected) << Constants::LANGUAGES[shownIn].displayName;
    }
}

}  // namespace
}  // namespace game::testing
