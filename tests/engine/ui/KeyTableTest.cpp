/*
 * Writes small JSON key tables to disk, loads them into KeyTable and checks what each key then
 * does. The first group of tests covers the table alone: lookups by key and by action, and the
 * error that a faulty table leaves behind. The second group lays the player's own bindings over a
 * valid table, moves them with rebind and follows them through the settings file. There the table
 * has to be read before the player's layer is loaded, and a restart between two tables shows what
 * was really stored.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/ui/KeyTable.h"

#include "tests/ContextFixture.h"
#include "tests/TestFolder.h"

namespace engine::testing {
namespace {

// Tables read from files in a folder of the test's own.
class KeyTableTest : public ::testing::Test {
protected:
    // Writes the text as keys.json and returns its path, ready for the KeyTable constructor. Each
    // call replaces what an earlier one wrote, so a test that loops over cases must build its
    // table before asking for the next file.
    std::string tableFile(const std::string& text) const {
        const std::string path = (folder / "keys.json").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone reads it.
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
    // An assertion that ends the test here, because the next line dereferences the pointer.
    ASSERT_NE(table.actionFor(Key::Q), nullptr);
    EXPECT_EQ(*table.actionFor(Key::Q), "Hop");
    EXPECT_EQ(table.actionFor(Key::Enter), nullptr) << "a key the table leaves out does nothing";
    EXPECT_EQ(table.methodsFor("Menu"), (std::vector<std::string>{"closeMenu", "openMenu"}));
    // An action the table does not know gives an empty list, not an error.
    EXPECT_TRUE(table.methodsFor("Jump").empty());
}

TEST_F(KeyTableTest, AFaultyTableNamesFileAndFieldAndBindsNothing) {
    // Each row holds one faulty table, the field its error should name and a part of the message.
    // The field is a dotted path such as "keys.Esc", and is empty when the file as a whole is at
    // fault.
    const struct {
        const char* text;  // null: no file
        const char* field;
        const char* message;
    } cases[] = {
        {nullptr, "", "cannot be read"},
        {R"({"actions": )", "", "is not valid JSON"},
        {R"([])", "", "expects {\"actions\""},
        {R"({"actions": {"Menu": ["openMenu"]}, "keys": {"Esc": "Menu"}})", "keys.Esc",
         "is not a key (Enter, Escape, Tab, Space, A, B, "},
        {R"({"actions": {"Menu": ["openMenu"]}, "keys": {}, "walk": {"W": "Forward"}})", "walk.W",
         "expects \"Up\", \"Down\", \"Left\" or \"Right\""},
        {R"({"actions": {"Up": ["openMenu"]}, "keys": {}})", "actions.Up",
         "is the name of a walking direction"},
        {R"({"actions": {"Menu": ["openMenu"]}, "keys": {"Escape": "Menu"}, "rebindable": {"Menu": "Tab"}})",
         "rebindable.Menu", "expects a key that the table binds to it"},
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
        // tableFile only ever writes keys.json, so missing.json does not exist in this folder.
        const std::string path =
            c.text != nullptr ? tableFile(c.text) : (folder / "missing.json").string();
        const KeyTable table(path);
        ASSERT_TRUE(table.tableError()) << c.field;
        EXPECT_EQ(table.tableError()->file, path);
        EXPECT_EQ(table.tableError()->field, c.field);
        // Only a part of the message is looked for, so a row can leave out how it goes on, as with
        // the list of key names after "is not a key".
        EXPECT_NE(table.tableError()->message.find(c.message), std::string::npos)
            << table.tableError()->text();
        // Several rows declare "Menu" correctly and go wrong elsewhere, as the one with "Esc"
        // does. The list must still be empty: one fault drops the whole table, not just the faulty
        // entry.
        EXPECT_TRUE(table.methodsFor("Menu").empty()) << c.field;
    }
}

// The player's layer over a table shaped as the game's: two keys switch, four walk each way (WASD
// and the arrows), D also presses a rune; seven bindings may move.
class PlayerKeysTest : public ContextFixture {
protected:
    // "rebindable" gives the one key of an action or direction that may move, and that key must
    // also be bound to it above. Other keys for the same thing stay put: Up moves away from W
    // while the Up arrow keeps walking up, and Switch moves away from Tab while Q keeps switching.
    // Confirm and RuneGreen are not listed and cannot move.
    static constexpr const char* kTable = R"({
        "actions": {"Menu": ["openMenu"], "Confirm": ["CloseUI"], "Switch": ["switchController"],
                    "Jump": ["Fly"], "RuneGreen": ["OnclickRuneGreenBtnDown"]},
        "keys": {"Escape": "Menu", "Enter": "Confirm", "Tab": "Switch", "Q": "Switch", "Space": "Jump",
                 "D": "RuneGreen"},
        "walk": {"W": "Up", "Up": "Up", "S": "Down", "Down": "Down", "A": "Left", "Left": "Left",
                 "D": "Right", "Right": "Right"},
        "rebindable": {"Up": "W", "Down": "S", "Left": "A", "Right": "D", "Jump": "Space",
                       "Switch": "Tab", "Menu": "Escape"}})";

    // Writes the table on the first call only; later calls in the same test, also those after a
    // restart, read the same file.
    std::string tablePath() const {
        const std::string path = (testFolder / "keys.json").string();
        if (!std::filesystem::exists(path)) {
            std::ofstream(path) << kTable;
        }
        return path;
    }
    // A table as the game starts with it: read, then the player's layer from the store.
    KeyTable started() const {
        KeyTable table(tablePath());
        // An EXPECT, since googletest's ASSERT macros return without a value and cannot be used in
        // a function that returns a table.
        EXPECT_FALSE(table.tableError());
        table.loadPlayerLayer();
        return table;
    }
    // What the key does under the table: its action, its walking direction, or both ("A+Up").
    static std::string bindingsOf(const KeyTable& table, Key key) {
        // Indexed by the integer value of WalkDirection, so the names must stand in the order of
        // that enum.
        constexpr const char* kDirections[] = {"Up", "Down", "Left", "Right"};
        const std::string* action = table.actionFor(key);
        const std::optional<WalkDirection> walk = table.walkFor(key);
        std::string does = action != nullptr ? *action : "";
        if (walk) {
            does += (does.empty() ? "" : "+") + std::string(kDirections[static_cast<int>(*walk)]);
        }
        return does;
    }
    // Reads the settings file itself, so the tests see what reached the disk and not what Settings
    // holds in memory. A file that cannot be read counts as empty text.
    static std::string stored() { return FileSystem::readAll(Settings::filePath()).value_or(""); }
};

using Outcome = KeyTable::Rebinding::Outcome;

TEST_F(PlayerKeysTest, ABindingMovesSwapsWithAnotherOrIsRefusedNamingWhatHoldsTheKey) {
    // A swap needs the wanted key to be the other binding's movable one: Up to S hands W to Down.
    // Q is only the second key of Switch, so Jump cannot have it, yet Switch itself can settle on
    // Q and gives up Tab.
    const struct {
        const char* action;
        Key key;
        Outcome outcome;
        // What held the wanted key, for Swapped and Taken; empty for the other outcomes.
        const char* other;
        // What the keys do afterwards: the key, and the action or direction it should trigger
        // ("" for none).
        std::vector<std::pair<Key, std::string>> after;
    } cases[] = {
        {"Up", Key::I, Outcome::Bound, "", {{Key::I, "Up"}, {Key::W, ""}, {Key::Up, "Up"}}},
        {"Jump", Key::J, Outcome::Bound, "", {{Key::J, "Jump"}, {Key::Space, ""}}},
        {"Up", Key::S, Outcome::Swapped, "Down", {{Key::S, "Up"}, {Key::W, "Down"}}},
        {"Jump", Key::W, Outcome::Swapped, "Up", {{Key::W, "Jump"}, {Key::Space, "Up"}}},
        {"Switch", Key::Q, Outcome::Bound, "", {{Key::Q, "Switch"}, {Key::Tab, ""}}},
        {"Jump", Key::Q, Outcome::Taken, "Switch", {{Key::Q, "Switch"}, {Key::Space, "Jump"}}},
        {"Jump", Key::Enter, Outcome::Taken, "Confirm", {{Key::Enter, "Confirm"}}},
        {"Up", Key::Left, Outcome::Taken, "Left", {{Key::Left, "Left"}, {Key::W, "Up"}}},
        // D walks right and presses the green rune: it cannot take the hop, and cannot swap
        // with it either (the rune would share a key with the hop).
        {"Jump", Key::D, Outcome::Taken, "RuneGreen", {{Key::D, "RuneGreen+Right"}}},
        {"Right",
         Key::Space,
         Outcome::Taken,
         "Jump",
         {{Key::D, "RuneGreen+Right"}, {Key::Space, "Jump"}}},
        {"Right", Key::L, Outcome::Bound, "", {{Key::L, "Right"}, {Key::D, "RuneGreen"}}},
        {"Jump", Key::F11, Outcome::Fixed, "", {{Key::Space, "Jump"}}},
        {"Jump", Key::PadA, Outcome::Fixed, "", {{Key::Space, "Jump"}}},
        {"Up", Key::W, Outcome::Unchanged, "", {{Key::W, "Up"}}},
        {"Confirm", Key::X, Outcome::NotRebindable, "", {{Key::X, ""}}},
    };
    for (const auto& c : cases) {
        const std::string label =
            std::string(c.action) + " to " + std::string(KeyTable::nameOf(c.key));
        // Without this, the bindings stored by the case before would be loaded by started() and
        // change the outcome of this one.
        Settings::deleteAll();
        KeyTable table = started();
        const KeyTable::Rebinding done = table.rebind(c.action, c.key);
        EXPECT_EQ(done.outcome, c.outcome) << label;
        EXPECT_EQ(done.other, c.other) << label;
        for (const auto& [key, expected] : c.after) {
            EXPECT_EQ(bindingsOf(table, key), expected)
                << label << ": key " << KeyTable::nameOf(key);
        }
        // What moved is kept, and only that.
        const bool moved = c.outcome == Outcome::Bound || c.outcome == Outcome::Swapped;
        // Stored bindings are named "keys." and the action, so finding that prefix tells whether
        // anything was kept. A refused or unchanged binding must leave no entry.
        EXPECT_EQ(stored().find("keys.") != std::string::npos, moved) << label << "\n" << stored();
    }
}

TEST_F(PlayerKeysTest, MovedKeysSurviveARestartAndResetGivesTheTableBack) {
    {
        // The inner block ends this table before the restart, so the next one can know the moved
        // keys only from the settings.
        KeyTable table = started();
        ASSERT_EQ(table.rebind("Up", Key::S).outcome, Outcome::Swapped);
        ASSERT_EQ(table.rebind("Jump", Key::J).outcome, Outcome::Bound);
        ASSERT_EQ(table.rebind("Menu", Key::M).outcome, Outcome::Bound);
        ASSERT_EQ(table.rebind("Menu", Key::Escape).outcome, Outcome::Bound) << "back home";
    }
    // Compared as parsed JSON, so order and spacing do not matter. The swap stores both of its
    // sides, and Menu has no entry because it went back to the table's own key.
    EXPECT_EQ(nlohmann::json::parse(stored()),
              nlohmann::json::parse(R"({"keys.Up": "S", "keys.Down": "W", "keys.Jump": "J"})"));
    restart();
    KeyTable table = started();
    EXPECT_EQ(table.keyFor("Up"), Key::S);
    EXPECT_EQ(table.keyFor("Down"), Key::W);
    EXPECT_EQ(table.walkFor(Key::S), WalkDirection::Up);
    EXPECT_EQ(table.walkFor(Key::W), WalkDirection::Down);
    ASSERT_NE(table.actionFor(Key::J), nullptr);
    EXPECT_EQ(*table.actionFor(Key::J), "Jump");
    EXPECT_EQ(table.actionFor(Key::Space), nullptr);
    // A stored swap loads without complaint, although the table gives each of the two keys to the
    // other direction. The message after << is evaluated only on failure, so front() is not called
    // on an empty list.
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;

    table.resetToTable();
    EXPECT_EQ(table.keyFor("Up"), Key::W);
    EXPECT_EQ(table.walkFor(Key::W), WalkDirection::Up);
    EXPECT_EQ(*table.actionFor(Key::Space), "Jump");
    EXPECT_EQ(table.actionFor(Key::J), nullptr);
    // The reset has to reach the settings as well, or the moved keys would come back with the next
    // start.
    restart();
    EXPECT_EQ(started().keyFor("Up"), Key::W);
    EXPECT_EQ(stored().find("keys."), std::string::npos) << stored();
}

TEST_F(PlayerKeysTest, FaultyStoredBindingsAreLoggedByFieldAndTheTablesKeysStay) {
    // Stored bindings are judged together, not one at a time: Up on S alone is refused because
    // Down still holds S, while the same entry beside Down on W is a valid swap. When two entries
    // want one free key, as Jump and Switch want J, Jump keeps it and Switch returns to Tab.
    const struct {
        const char* settings;
        std::vector<const char*> faultyFields;  // logged, in order
        std::vector<std::pair<const char*, Key>> keys;
    } cases[] = {
        {R"({"keys.Fly": "I"})", {"keys.Fly"}, {{"Jump", Key::Space}}},
        {R"({"keys.Up": "Esc"})", {"keys.Up"}, {{"Up", Key::W}}},
        {R"({"keys.Up": 5})", {"keys.Up"}, {{"Up", Key::W}}},
        {R"({"keys.Up": "Enter", "keys.Jump": "F11"})",
         {"keys.Up", "keys.Jump"},
         {{"Up", Key::W}, {"Jump", Key::Space}}},
        {R"({"keys.Up": "S"})", {"keys.Up"}, {{"Up", Key::W}, {"Down", Key::S}}},
        {R"({"keys.Up": "S", "keys.Down": "W"})", {}, {{"Up", Key::S}, {"Down", Key::W}}},
        // Leaving out Down gives S back to it, so Up, which needed S free, goes too.
        {R"({"keys.Up": "S", "keys.Down": "Q"})",
         {"keys.Down", "keys.Up"},
         {{"Up", Key::W}, {"Down", Key::S}}},
        {R"({"keys.Jump": "J", "keys.Switch": "J"})",
         {"keys.Switch"},
         {{"Jump", Key::J}, {"Switch", Key::Tab}}},
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories(dataFolder);
        ASSERT_FALSE(FileSystem::writeAtomically(Settings::filePath(), c.settings));
        // The file was written past Settings, so it has to be read again before started() asks for
        // the player's layer.
        Settings::reload();
        // Leaves only the lines of this case to be counted below.
        Log::clear();
        const KeyTable table = started();
        std::vector<std::string> logged;
        for (const auto& line : Log::lines()) {
            const std::size_t open = line.text.find("field \"");
            ASSERT_NE(open, std::string::npos) << line.text;
            EXPECT_NE(line.text.find("settings.json"), std::string::npos) << line.text;
            // The 7 is the length of the searched text, field and its opening quote included. With
            // that text at 0 and keys.Up behind it, the name starts at 7, the closing quote is at
            // 14, and 14 - 0 - 7 gives the 7 characters of the name.
            logged.push_back(line.text.substr(open + 7, line.text.find('"', open + 7) - open - 7));
        }
        // The expected names become strings first, so that the text is compared and not the
        // pointers; the order counts too.
        EXPECT_EQ(logged, std::vector<std::string>(c.faultyFields.begin(), c.faultyFields.end()))
            << c.settings;
        for (const auto& [action, key] : c.keys) {
            EXPECT_EQ(table.keyFor(action), key) << c.settings << ": " << action;
        }
        // Compared character by character: loading may ignore a faulty entry but must not remove
        // it or write the file anew in another layout.
        EXPECT_EQ(stored(), c.settings) << "what the player stored is left as it was";
    }
}

}  // namespace
}  // namespace engine::testing
