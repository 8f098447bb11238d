#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine::testing {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("tandem-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        Platform::setPersistentDataPath(folder.string());
        Settings::reload();
        Log::clear();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(SettingsTest, AbsentValuesReadEmptyAndValuesSurviveARestart) {
    EXPECT_EQ(Settings::getString("showAds"), "");
    EXPECT_EQ(Settings::getInt("dieTime"), 0);
    EXPECT_FALSE(FileSystem::exists(Settings::filePath())) << "reading writes nothing";

    Settings::setInt("dieTime", 5);
    Settings::setString("showAds", "no");
    Settings::reload();
    EXPECT_EQ(Settings::getInt("dieTime"), 5);
    EXPECT_EQ(Settings::getString("showAds"), "no");
    EXPECT_EQ(Settings::getString("dieTime"), "") << "an integer is not a string";

    Settings::deleteKey("dieTime");
    Settings::reload();
    EXPECT_FALSE(Settings::hasKey("dieTime"));
    EXPECT_TRUE(Settings::hasKey("showAds"));
}

TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
    std::filesystem::create_directories(folder);
    ASSERT_FALSE(FileSystem::writeAtomically(Settings::filePath(), "{ not json"));
    EXPECT_EQ(Settings::getInt("TimesLaunched"), 0);
    EXPECT_EQ(FileSystem::readAll(Settings::filePath() + ".unreadable"), std::optional<std::string>("{ not json"));
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().text.find("settings.json"), std::string::npos);
    Settings::setInt("TimesLaunched", 1);
    Settings::reload();
    EXPECT_EQ(Settings::getInt("TimesLaunched"), 1);
}

}  // namespace
}  // namespace engine::testing
