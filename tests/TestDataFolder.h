#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

namespace engine::testing {

// A persistent data folder of the running test's own (created by whatever writes into it),
// made the game's data folder for the test and removed after it.
class TestDataFolder {
public:
    TestDataFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tandem-data-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
        Platform::setPersistentDataPath(path_.string());
        Settings::reload();
    }
    ~TestDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
