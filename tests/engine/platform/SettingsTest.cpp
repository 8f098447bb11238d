/*
 * Checks a store of texts and 32-bit integers that is kept in one JSON file. The tests either
 * write through Settings or put raw text into the file themselves, call Settings::reload() so that
 * the next read has to come from disk, and then compare values, the file's contents or the log.
 * Besides plain round trips they cover what happens to content the store cannot use: a file it
 * cannot read is copied aside, and a single value of the wrong kind stays in place.
 */
#include <filesystem>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

#include "tests/ContextFixture.h"

namespace engine::testing {
namespace {

class SettingsTest : public ContextFixture {
protected:
    void SetUp() override {
        ContextFixture::SetUp();
        folder = dataFolder;
    }

    // The directory of the settings file. Tests that write the file by hand create it first.
    std::filesystem::path folder;
};

TEST_F(SettingsTest, AbsentValuesReadEmptyAndValuesSurviveARestart) {
    EXPECT_EQ(Settings::getString("showAds"), "");
    EXPECT_EQ(Settings::getInt("dieTime"), 0);
    EXPECT_FALSE(FileSystem::exists(Settings::filePath())) << "reading writes nothing";

    Settings::setInt("dieTime", 5);
    Settings::setString("showAds", "no");
    // Stands in for a restart: the values read next have to come from the file.
    Settings::reload();
    EXPECT_EQ(Settings::getInt("dieTime"), 5);
    EXPECT_EQ(Settings::getString("showAds"), "no");
    EXPECT_EQ(Settings::getString("dieTime"), "") << "an integer is not a string";

    Settings::deleteKey("dieTime");
    Settings::reload();
    EXPECT_FALSE(Settings::hasKey("dieTime"));
    EXPECT_TRUE(Settings::hasKey("showAds"));
}

TEST_F(SettingsTest, TextsThatBelongTogetherAreSetAndDeletedInOneWrite) {
    Settings::setString("keys.Up", "W");
    Settings::setInt("dieTime", 3);
    int renames = 0;
    // The hook runs before a rename, the last step of an atomic write, so the count equals the
    // number of times the file was written.
    FileSystem::setBeforeRenameHookForTests([&](const std::string&) { ++renames; });
    // nullopt deletes a key. The "W" thus moves from Up to Down in one step, and no file on disk
    // holds it under both or neither.
    Settings::setStrings({{"keys.Up", std::nullopt}, {"keys.Down", "W"}, {"keys.Left", "J"}});
    // The hook refers to the local counter, so it has to be removed before the test ends.
    FileSystem::setBeforeRenameHookForTests(nullptr);
    EXPECT_EQ(renames, 1);
    Settings::reload();
    EXPECT_FALSE(Settings::hasKey("keys.Up"));
    EXPECT_EQ(Settings::getString("keys.Down"), "W");
    EXPECT_EQ(Settings::getString("keys.Left"), "J");
    EXPECT_EQ(Settings::getInt("dieTime"), 3) << "the rest stays";
}

TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
    std::filesystem::create_directories(folder);
    // The result tests true on failure, hence ASSERT_FALSE around a write that must succeed.
    ASSERT_FALSE(FileSystem::writeAtomically(Settings::filePath(), "{ not json"));
    // This read makes the store load the file, find it unreadable and keep a copy.
    EXPECT_EQ(Settings::getInt("TimesLaunched"), 0);
    EXPECT_EQ(FileSystem::readAll(Settings::filePath() + ".unreadable"),
              std::optional<std::string>("{ not json"));
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().text.find("settings.json"), std::string::npos);
    Settings::setInt("TimesLaunched", 1);
    Settings::reload();
    EXPECT_EQ(Settings::getInt("TimesLaunched"), 1);

    // Copies do not pile up: the oldest and the two newest stay.
    for (const char* text : {"[1]", "[2]", "[3]"}) {
        ASSERT_FALSE(FileSystem::writeAtomically(Settings::filePath(), text));
        Settings::reload();
        // The value does not matter; the read makes the store look at the new file. An array is
        // valid JSON but no set of keys, so it counts as unreadable.
        Settings::getInt("TimesLaunched");
    }
    // The first copy has no number and the next three become .1, .2 and .3. When "[3]" arrives, .1
    // is the one to go.
    const std::string kept = Settings::filePath() + ".unreadable";
    EXPECT_EQ(FileSystem::readAll(kept), std::optional<std::string>("{ not json"));
    EXPECT_FALSE(FileSystem::exists(kept + ".1"));
    EXPECT_EQ(FileSystem::readAll(kept + ".2"), std::optional<std::string>("[2]"));
    EXPECT_EQ(FileSystem::readAll(kept + ".3"), std::optional<std::string>("[3]"));
}

// Values the store cannot hold as a text or a 32-bit integer read as absent, are logged, and stay
// in the file as they were when another key is written.
TEST_F(SettingsTest, ValuesItCannotHoldAreKeptAsTheyWere) {
    // The first is 2^32 + 1, which would read as 1 if cut to 32 bits; the second is one below the
    // smallest 32-bit integer.
    const std::string kept[] = {"4294967297", "-2147483649", "18446744073709551615",
                                "1.5",        "true",        "null",
                                "[1, 2]",     "{\"a\": 1}"};
    for (const std::string& value : kept) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_FALSE(FileSystem::writeAtomically(Settings::filePath(),
                                                 "{\"odd\": " + value + ", \"n\": 7}"));
        Settings::reload();
        // Cleared after the reload, so the single line counted below stems from the reads, even
        // though "odd" is read twice.
        Log::clear();
        // The fallback of -1 differs from the usual 0, which shows that the key is treated as
        // absent.
        EXPECT_EQ(Settings::getInt("odd", -1), -1) << value;
        EXPECT_EQ(Settings::getString("odd"), "") << value;
        EXPECT_EQ(Settings::getInt("n"), 7);
        ASSERT_EQ(Log::lines().size(), 1u) << value;
        EXPECT_NE(Log::lines().front().text.find("\"odd\""), std::string::npos)
            << Log::lines().front().text;

        // Writing another key rewrites the file, which is where the odd value could get lost.
        Settings::setInt("TimesLaunched", 1);
        const auto written = nlohmann::json::parse(*FileSystem::readAll(Settings::filePath()));
        EXPECT_EQ(written["odd"], nlohmann::json::parse(value)) << value;
        EXPECT_EQ(written["n"], 7);
        EXPECT_EQ(written["TimesLaunched"], 1);
    }
}

TEST_F(SettingsTest, ATextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    // A lone byte E9 is not valid UTF-8. It comes back as EF BF BD, the encoding of U+FFFD, while
    // the letters before it are unchanged.
    Settings::setString("name", "caf\xe9");
    Settings::reload();
    EXPECT_EQ(Settings::getString("name"), "caf\xef\xbf\xbd");
}

}  // namespace
}  // namespace engine::testing
