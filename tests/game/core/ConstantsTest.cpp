/*
 * Checks the language table, looked up by a name or by a saved code, and the intro text of each
 * language. Both lookups return a pointer to a table entry, or null when the text does not match
 * exactly. The tests cover the accepted spellings, close misspellings and the lengths of the
 * intros.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

#include "game/core/Constants.h"

namespace game::testing {
namespace {

TEST(ConstantsTest, EachOfTheTwentyFiveNamesSelectsItsLanguage) {
    struct Case {
        const char* name;
        const char* code;
    };
    const Case cases[] = {
        {"English", "en"},      {"Inglês", "en"},
        {"Inglés", "en"},       {"英语", "en"},
        {"英語", "en"},         {"Portuguese", "pt-br"},
        {"Português", "pt-br"}, {"Portugués", "pt-br"},
        {"葡萄牙语", "pt-br"},  {"ポルトガル語", "pt-br"},
        {"Spanish", "es"},      {"Espanhol", "es"},
        {"Español", "es"},      {"西班牙语", "es"},
        {"スペイン語", "es"},   {"Chinese", "ch"},
        {"Chinês", "ch"},       {"Chino", "ch"},
        {"中国人", "ch"},       {"中国語", "ch"},
        {"Japanese", "jp"},     {"Japonês", "jp"},
        {"Japonés", "jp"},      {"日本人", "jp"},
        {"日本", "jp"},
    };
    std::set<std::string_view> distinct;
    for (const Case& c : cases) {
        const Language* language = Constants::languageNamed(c.name);
        ASSERT_NE(language, nullptr) << c.name;
        EXPECT_EQ(language->code, c.code) << c.name;
        distinct.insert(c.name);
    }
    // Guards the list above: a name entered twice would shrink the set and leave another one
    // untested.
    EXPECT_EQ(distinct.size(), 25u);
    // Checks the other direction as well, so a name added to the table without a case here makes
    // the test fail.
    std::set<std::string_view> inTable;
    for (const Language& language : Constants::LANGUAGES) {
        inTable.insert(language.names.begin(), language.names.end());
    }
    EXPECT_EQ(inTable, distinct);
}

TEST(ConstantsTest, NearMissesOfTheNamesSelectNothing) {
    // Each text differs from a real name by little: a space or line break at an end, another case,
    // a missing accent or a shortened word. The lookup neither trims nor folds its input.
    for (const char* text : {"Japanese ", " English", "japanese", "ENGLISH", "Ingles", "Portugues",
                             "Espanol", "Chines", "中国", "日本語", "日本 ", "English\n", ""}) {
        EXPECT_EQ(Constants::languageNamed(text), nullptr) << '"' << text << '"';
    }
}

TEST(ConstantsTest, SavedCodesMapToDisplayNamesExactly) {
    const std::pair<const char*, const char*> codes[] = {{"en", "English"},
                                                         {"pt-br", "Portuguese"},
                                                         {"es", "Spanish"},
                                                         {"ch", "Chinese"},
                                                         {"jp", "Japanese"}};
    for (const auto& [code, displayName] : codes) {
        const Language* language = Constants::languageWithCode(code);
        ASSERT_NE(language, nullptr) << code;
        EXPECT_EQ(language->displayName, displayName);
        EXPECT_EQ(language->names[0], displayName);  // the display name is the English name
    }
    // Codes have to match in full and in case. The standard codes "ja" and "zh" find nothing
    // either, because the table uses "jp" and "ch".
    for (const char* code : {"EN", "pt-BR", "pt", "jp ", "ja", "zh", ""}) {
        EXPECT_EQ(Constants::languageWithCode(code), nullptr) << '"' << code << '"';
    }
}

TEST(ConstantsTest, EachIntroIsOneParagraphOfItsLength) {
    // Lengths are in code points, not bytes, so the text is decoded before it is counted; a
    // Chinese character takes three bytes or more in UTF-8. Text that is not valid UTF-8 stops the
    // test at the assertion.
    const std::pair<std::string_view, std::size_t> intros[] = {{Constants::ENGLISH_INTRO, 273},
                                                               {Constants::PORTUGUESE_INTRO, 292},
                                                               {Constants::SPANISH_INTRO, 317},
                                                               {Constants::CHINESE_INTRO, 91},
                                                               {Constants::JAPANESE_INTRO, 118}};
    for (const auto& [intro, length] : intros) {
        const std::optional<std::u32string> text = engine::Utf8::decode(intro);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->size(), length) << intro;
        EXPECT_EQ(intro.find('\n'), std::string_view::npos);
    }
    EXPECT_TRUE(Constants::ENGLISH_INTRO.starts_with("At the ends of the earth,"));
}

}  // namespace
}  // namespace game::testing
