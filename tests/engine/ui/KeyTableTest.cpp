#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/ui/KeyTable.h"

#include "tests/TestFolder.h"

namespace engine::testing {
namespace {

// Tables read from files in a folder of the test's own.
class KeyTableTest : public ::testing::Test {
protected:
    std::string tableFile(const std::string& text) const {
        const std::string path = (folder / "keys.json").string();
        std::ofstream(path) << text;
        return path;
    }

    const TestFolder folder;
};

TEST_F(KeyTableTest, KeysNameActionsAndActionsListTheirMethodsInOrder) {
    const KeyTable table(
        tableFile(R"({"actions": {"Menu": ["closeMenu", "openMenu"], "Hop": ["Fly"]},
                                       "keys": {"Escape": "Menu", "Q": "Hop", "Space": "Hop"}})"));
    ASSERT_FALSE(table.tableError()) << table.tableError()->text();
    ASSERT_NE(table.actionFor(Key::Q), nullptr);
    EXPECT_EQ(*table.actionFor(Key::Q), "Hop");
    EXPECT_EQ(table.actionFor(Key::Enter), nullptr) << "a key the table leaves out does nothing";
    EXPECT_EQ(table.methodsFor("Menu"), (std::vector<std::string>{"closeMenu", "openMenu"}));
    EXPECT_TRUE(table.methodsFor("Jump").empty());
}

TEST_F(KeyTableTest, AFaultyTableNamesFileAndFieldAndBindsNothing) {
    const struct {
        const char* text;  // null: no file
        const char* field;
        const char* message;
    } cases[] = {
        {nullptr, "", "cannot be read"},
        {R"({"actions": )", "", "is not valid JSON"},
        {R"([])", "", "expects {\"actions\""},
        {R"({"actions": {"Menu": ["openMenu"]}, "keys": {"Esc": "Menu"}})", "keys.Esc",
         "is not a key (Enter, Escape, Tab, Q, Space, D, F, J, K, PadA, PadB, PadX, PadY)"},
        {R"({"actions": {"Menu": ["openMenu"]}, "keys": {"F11": "Menu"}})", "keys.F11",
         "always asks for full screen"},
        {R"({"actions": {"Menu": ["openMenu"]}, "keys": {"Tab": "Switch"}})", "keys.Tab",
         "expects the name of one of the actions"},
        {R"({"actions": {"Menu": "openMenu"}, "keys": {}})", "actions.Menu",
         "expects a list of method names"},
        {R"({"actions": {"Menu": ["openMenu", 3]}, "keys": {}})", "actions.Menu",
         "expects a list of method names"},
        {R"({"keys": {}})", "actions", "expects {\"ACTION\""},
        {R"({"actions": {}})", "keys", "expects {\"KEY\""},
        {R"({"actions": {}, "keys": {}, "key": {}})", "key", "is not part of a key table"},
    };
    for (const auto& c : cases) {
        const std::string path =
            c.text != nullptr ? tableFile(c.text) : (folder / "missing.json").string();
        const KeyTable table(path);
        ASSERT_TRUE(table.tableError()) << c.field;
        EXPECT_EQ(table.tableError()->file, path);
        EXPECT_EQ(table.tableError()->field, c.field);
        EXPECT_NE(table.tableError()->message.find(c.message), std::string::npos)
            << table.tableError()->text();
        EXPECT_TRUE(table.methodsFor("Menu").empty()) << c.field;
    }
}

}  // namespace
}  // namespace engine::testing
