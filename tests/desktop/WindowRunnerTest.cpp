#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include "app/WindowRunner.h"
#include "tests/desktop/DesktopFixture.h"

namespace tandem::testing {
namespace {

TEST(WindowRunnerTest, ScreenshotRendersTheFramesAndWritesTheLastAsPng) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::ComponentRegistry::instance().add<engine::testing::ClickReceiver>("ClickReceiver");
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tandem-window-runner-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    const std::string shot = (folder / "shot.png").string();
    std::string error;
    const std::optional<RunOptions> options =
        RunOptions::parse({"--content", TANDEM_TEST_DATA, "--data-dir", (folder / "data").string(),
                           "--scene", "DesktopInterface", "--screenshot", shot, "--frames", "3"},
                          error);
    ASSERT_TRUE(options.has_value()) << error;
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = runWindow(*options, out, err);
    ASSERT_TRUE(status.has_value()) << out.str();
    ASSERT_EQ(*status, 0) << err.str();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, shot.c_str()), 0) << image.message;
    EXPECT_EQ(image.width, 1280u);
    EXPECT_EQ(image.height, 720u);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
    // The red panel's centre (x 240, y 160 from the top): rows in the file run top-down.
    const std::size_t at = (160u * 1280u + 240u) * 4u;
    EXPECT_EQ(pixels[at], 255);
    EXPECT_EQ(pixels[at + 1], 0);
    EXPECT_EQ(pixels[at + 2], 0);
    std::filesystem::remove_all(folder);
}

TEST(WindowRunnerTest, UnwritableScreenshotFailsWithTheFileNamed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::ComponentRegistry::instance().add<engine::testing::ClickReceiver>("ClickReceiver");
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tandem-window-runner-bad-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string blocked = (folder / "file").string();
    std::ofstream(blocked) << "x";
    std::string error;
    const std::optional<RunOptions> options =
        RunOptions::parse({"--content", TANDEM_TEST_DATA, "--data-dir", (folder / "data").string(),
                           "--scene", "DesktopInterface", "--screenshot", blocked + "/shot.png"},
                          error);
    ASSERT_TRUE(options.has_value()) << error;
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = runWindow(*options, out, err);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 2);
    EXPECT_NE(err.str().find(blocked + "/shot.png"), std::string::npos) << err.str() << out.str();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tandem::testing
