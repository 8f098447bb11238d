#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <unistd.h>

namespace engine::testing {

// A folder of the running test's own under the temporary folder, named after the test and the
// process so that cases running side by side never share one. It starts empty and is removed when
// it goes out of scope, whether the test passed or failed. One per test: a second one would be
// the same folder.
class TestFolder {
public:
    TestFolder() : path_(std::filesystem::temp_directory_path() / ("tandem-" + runningTest())) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    // "<process>-<suite>-<test>".
    static std::string runningTest() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name();
    }

    std::filesystem::path path_;
};

}  // namespace engine::testing
