/*
 * Checks that JSON text becomes a table read by key and language, and that bad input is refused
 * with a useful message. A successful parse is followed by lookups, while a failed one must return
 * nothing and leave its reason in the error string passed in.
 */
#include <gtest/gtest.h>

#include "engine/localization/LocalizationTable.h"

namespace engine {
namespace {

TEST(LocalizationTableTest, ReadsTextsByKeyAndLanguage) {
    std::string error;
    const std::optional<LocalizationTable> table = LocalizationTable::parse("Menu", R"({
        "languages": ["English", "Japanese"],
        "entries": {"menu.start": {"English": "Play", "Japanese": "はじめる"}}})",
                                                                            "Menu.json", error);
    // Ends the test here on failure, because the lines below dereference the optional.
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(table->name(), "Menu");
    ASSERT_NE(table->text("menu.start", "Japanese"), nullptr);
    EXPECT_EQ(*table->text("menu.start", "Japanese"), "はじめる");
    // An undeclared language and an unknown key both give a null pointer, not an empty text.
    EXPECT_EQ(table->text("menu.start", "Spanish"), nullptr);
    EXPECT_EQ(table->text("menu.stop", "English"), nullptr);
}

TEST(LocalizationTableTest, FaultsNameTheFileAndTheKey) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"([1, 2])", "Menu.json: is not a JSON object"},
        {R"({"entries": {}})", "Menu.json: expects \"languages\""},
        {R"({"languages": ["English", "English"], "entries": {}})", "names English twice"},
        {R"({"languages": ["English"]})", "Menu.json: expects \"entries\""},
        {R"({"languages": ["English", "Spanish"], "entries": {"menu.start": {"English": "Play"}}})",
         "Menu.json: key \"menu.start\" has no Spanish text"},
        {R"({"languages": ["English"], "entries": {"menu.start": {"English": "Play", "Klingon": "x"}}})",
         "key \"menu.start\" has a text for Klingon"},
        {R"({"languages": ["English"], "entries": {"menu.start": {"English": 3}}})",
         "key \"menu.start\", language English: expects a text"},
        {"{\"languages\": [\"English\"], \"entries\": {\"k\": {\"English\": \"ol\xE1\"}}}",
         "Menu.json: the text is not UTF-8 (byte"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LocalizationTable::parse("Menu", c.text, "Menu.json", error)) << c.text;
        // Only a fragment has to match, so wording around it may change.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
