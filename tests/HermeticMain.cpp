// The main of every test program: before any test runs, HOME and the XDG data, config and cache
// folders point into a fresh temporary folder of this process, so no test (nor a game executable
// it starts) reads or writes the user's own data folder or depends on what is installed in the
// user's home. The folder is removed when the tests end.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <gtest/gtest.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "tandem-test-home-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        std::cerr << "cannot create a temporary home folder in " << fs::temp_directory_path()
                  << '\n';
        return 1;
    }
    ::setenv("HOME", folder.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder + "/.local/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (folder + "/.cache").c_str(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return status;
}
