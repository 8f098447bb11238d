/*
 * Drives the app's runners with argument lists, as a command line would, and checks what they
 * leave behind: a status, printed text, and pictures, clips or scene dumps in a folder of the
 * test's own. run() parses the arguments and captures both output streams, and readPng() loads
 * written pictures for checks on single pixels. Each test selects SDL's offscreen driver before it
 * opens a window. Those that load the DesktopInterface scene also register ClickReceiver first,
 * since that component belongs to the tests.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include "engine/platform/FileSystem.h"
#include "engine/video/VideoReader.h"

#include "app/ChapterPictureRunner.h"
#include "app/HeadlessRunner.h"
#include "app/PortraitRunner.h"
#include "app/WindowRunner.h"
#include "tests/TestFolder.h"
#include "tests/desktop/DesktopFixture.h"

namespace tandem::testing {
namespace {

using engine::testing::TestFolder;

// Pixels lie row by row from the top, four bytes each, without padding between rows.
struct Png {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> rgba;
    // Alpha is the fourth byte: (1, 1) in a picture 64 wide is at (64 + 1) * 4 + 3 = 263. There is
    // no range check, so x and y must lie inside the picture.
    std::uint8_t alphaAt(unsigned x, unsigned y) const { return rgba[(y * width + x) * 4 + 3]; }
};

// Works in libpng's two steps: the first reads the header and fills in the size, the second
// decodes into a buffer of the format chosen in between. Empty when either step fails.
std::optional<Png> readPng(const std::string& file) {
    png_image image{};
    // libpng refuses the image if the version is not set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0) {
        return std::nullopt;
    }
    // Has to be set before PNG_IMAGE_SIZE is used, which works out the buffer from it: four bytes
    // a pixel, so 1280 by 720 takes 3,686,400 bytes. Files without alpha come out with 255 there.
    image.format = PNG_FORMAT_RGBA;
    Png png{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    // A row stride of 0 means tightly packed rows, which the index arithmetic of these tests
    // relies on. On failure libpng releases its own state, so nothing is left to free.
    if (png_image_finish_read(&image, nullptr, png.rgba.data(), 0, nullptr) == 0) {
        return std::nullopt;
    }
    return png;
}

// What one of the app's windowed runners answered to these arguments. Arguments that do not parse
// fail the test and leave the run without a status.
struct RunOutcome {
    // Also empty when the runner itself returns no status. Comparing an empty status with 0 fails,
    // so a plain ASSERT_EQ covers that case too.
    std::optional<int> status;
    std::string out;
    std::string err;
};

using Runner = std::optional<int> (*)(const RunOptions&, std::ostream&, std::ostream&);

RunOutcome run(Runner runner, const std::vector<std::string>& arguments) {
    std::string error;
    const std::optional<RunOptions> options = RunOptions::parse(arguments, error);
    if (!options.has_value()) {
        // Marks the test failed without leaving it, since ASSERT cannot be used in a function that
        // returns a value; the parse error is passed on as err.
        ADD_FAILURE() << error;
        return {std::nullopt, "", error};
    }
    std::ostringstream out;
    std::ostringstream err;
    const std::optional<int> status = runner(*options, out, err);
    return {status, out.str(), err.str()};
}

// A window run recorded with --record replays headless to the same scene: the stick walks the
// mage, a drag turns the camera and Tab hands control to the bird, at frames of 0.02 s, which the
// recording carries (the replay's default would be 1/60 s).
TEST(WindowRunnerTest, ARecordedWindowRunReplaysHeadlessToTheSameScene) {
    // SDL reads this variable when its video part starts, so it must be set before a window opens.
    // The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const TestFolder folder;
    const std::string script = folder.file("play.txt");
    // The last input comes at 1.8 s and the run lasts 110 * 0.02 = 2.2 s, so every line takes
    // effect and the bird, in control from 1.7 s, has time to move.
    std::ofstream(script) << "at 0.2 joystick 0 1\nat 0.9 joystick 0.6 -0.4\nat 1.3 joystick off\n"
                             "at 1.4 touch 0 down 900 300\nat 1.5 touch 0 move 1000 320\n"
                             "at 1.6 touch 0 up 1000 320\nat 1.7 key Tab\nat 1.8 joystick -1 0\n";
    const std::vector<std::string> content = {"--content",   TANDEM_CONTENT_DIR,
                                              "--generated", TANDEM_GENERATED_CONTENT_DIR,
                                              "--scene",     "Tutorial 01"};
    std::vector<std::string> window = content;
    window.insert(window.end(),
                  {"--data-dir", folder.file("window"), "--dt", "0.02", "--frames", "110", "--seed",
                   "7", "--script", script, "--record", folder.file("recorded.txt"), "--dump-scene",
                   folder.file("window.json")});
    const RunOutcome played = run(runWindow, window);
    ASSERT_EQ(played.status, 0) << played.err;
    const std::string recorded =
        engine::FileSystem::readAll(folder.file("recorded.txt")).value_or("");
    // 0.02 has no exact float; the nearest one, written with nine digits, is 0.0199999996. The
    // recording must keep it that exactly for the replay to take the same steps, and folds 110
    // equal frames into one entry.
    EXPECT_NE(recorded.find("seed 7\nframe-times 0.0199999996*110\n"), std::string::npos)
        << recorded;
    EXPECT_NE(recorded.find(" key Tab\n"), std::string::npos) << recorded;

    // No --seed, --dt or --frames here: the recording has to supply the seed and the frame times.
    std::vector<std::string> replay = content;
    replay.insert(replay.end(),
                  {"--headless", "--data-dir", folder.file("replay"), "--script",
                   folder.file("recorded.txt"), "--dump-scene", folder.file("replay.json")});
    std::string error;
    const std::optional<RunOptions> options = RunOptions::parse(replay, error);
    ASSERT_TRUE(options.has_value()) << error;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runHeadless(*options, out, err), 0) << err.str();
    const std::optional<std::string> windowDump =
        engine::FileSystem::readAll(folder.file("window.json"));
    // Needed before the comparison: if neither dump could be read, two empty optionals would count
    // as equal.
    ASSERT_TRUE(windowDump.has_value());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole scene dumps.
    EXPECT_TRUE(windowDump == engine::FileSystem::readAll(folder.file("replay.json")))
        << "the replay ends in another scene than the window run";
    // The input made the difference: the same frames without it end elsewhere.
    std::vector<std::string> still = content;
    // Without a recording to supply them, the seed, step and frame count are given by hand, the
    // same as in the window run, so the input is the only difference.
    still.insert(still.end(),
                 {"--headless", "--data-dir", folder.file("still"), "--dt", "0.02", "--frames",
                  "110", "--seed", "7", "--dump-scene", folder.file("still.json")});
    const std::optional<RunOptions> stillOptions = RunOptions::parse(still, error);
    ASSERT_TRUE(stillOptions.has_value()) << error;
    ASSERT_EQ(runHeadless(*stillOptions, out, err), 0) << err.str();
    EXPECT_FALSE(windowDump == engine::FileSystem::readAll(folder.file("still.json")));
}

TEST(WindowRunnerTest, EnterWithTheSettingsOpenActsOnTheSettingsAndTheMenuStays) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TestFolder folder;
    const RunOutcome menu =
        run(runWindow,
            {"--data-dir", folder.file("data"), "--content", TANDEM_CONTENT_DIR, "--generated",
             TANDEM_GENERATED_CONTENT_DIR, "--scene", "Menu", "--frames", "100", "--script",
             std::string(TANDEM_TEST_DATA) + "/scripts/window-enter-in-settings.txt"});
    ASSERT_TRUE(menu.status.has_value()) << menu.out;
    EXPECT_EQ(*menu.status, 0) << menu.err << menu.out;
    EXPECT_NE(menu.out.find("Idioma atualEnglish"), std::string::npos) << "saved by Enter";
    // The line breaks on both sides make this match only a line that is exactly "True", not the
    // word inside longer text.
    EXPECT_EQ(menu.out.find("\nTrue\n"), std::string::npos) << "Play was pressed behind";
}

TEST(WindowRunnerTest, ScreenshotRendersTheFramesAndWritesTheLastAsPng) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::ComponentRegistry::instance().add<engine::testing::ClickReceiver>("ClickReceiver");
    const TestFolder folder;
    const RunOutcome three = run(
        runWindow, {"--content", TANDEM_TEST_DATA, "--data-dir", folder.file("data"), "--scene",
                    "DesktopInterface", "--screenshot", folder.file("shot.png"), "--frames", "3"});
    ASSERT_TRUE(three.status.has_value()) << three.out;
    ASSERT_EQ(*three.status, 0) << three.err;

    const std::optional<Png> shot = readPng(folder.file("shot.png"));
    ASSERT_TRUE(shot.has_value());
    // The size used when no --size is given; the pixel index below depends on its width.
    EXPECT_EQ(shot->width, 1280u);
    EXPECT_EQ(shot->height, 720u);
    // The red panel's centre (x 240, y 160 from the top): rows in the file run top-down.
    const std::uint8_t* panel = &shot->rgba[(160u * 1280u + 240u) * 4u];
    // Byte (160 * 1280 + 240) * 4 = 820160 starts this pixel. PNG loses nothing, so the colour can
    // be compared exactly.
    EXPECT_EQ(panel[0], 255);
    EXPECT_EQ(panel[1], 0);
    EXPECT_EQ(panel[2], 0);
}

TEST(WindowRunnerTest, RecordWritesEveryFrameIntoAClipAtTheFrameRate) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::ComponentRegistry::instance().add<engine::testing::ClickReceiver>("ClickReceiver");
    const TestFolder folder;
    const RunOutcome recorded =
        run(runWindow, {"--content", TANDEM_TEST_DATA, "--data-dir", folder.file("data"), "--scene",
                        "DesktopInterface", "--record-video", folder.file("run.webm"), "--frames",
                        "5", "--dt", "0.1"});
    ASSERT_TRUE(recorded.status.has_value());
    ASSERT_EQ(*recorded.status, 0) << recorded.err;
    std::string error;
    std::unique_ptr<engine::VideoReader> reader =
        engine::VideoReader::open(folder.file("run.webm"), false, error);
    ASSERT_NE(reader, nullptr) << error;
    // Five frames of 0.1 s each.
    EXPECT_NEAR(reader->length(), 0.5, 1e-3);
    int frames = 0;
    while (const std::optional<engine::VideoFrame> frame = reader->next(true)) {
        ++frames;
        ASSERT_EQ(frame->pixels->width, 1280);
        // The red panel's centre (x 240, y 160 from the top), as the screenshot shows it.
        const std::uint8_t* panel = &frame->pixels->rgba[(160u * 1280u + 240u) * 4u];
        // Video coding is lossy, so the red is checked within bounds here and not exactly as in
        // the screenshot. Swapped channels or flipped rows would still show.
        EXPECT_GT(panel[0], 230);
        EXPECT_LT(panel[1], 25);
    }
    EXPECT_EQ(frames, 5);
    // The loop above ends on a fault as it does at the end of the clip; only this tells them
    // apart.
    EXPECT_EQ(reader->failure(), std::nullopt);

    // The first list lacks both --frames and --dt. The second has both, but 0.03 s gives 33.3
    // frames a second, while the 0.1 s used above gives an even 10. Both are refused while
    // parsing, before a window opens.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--record-video", "a.webm"},
          {"--record-video", "a.webm", "--frames", "3", "--dt", "0.03"}}) {
        EXPECT_FALSE(RunOptions::parse(arguments, error).has_value()) << arguments.back();
        EXPECT_NE(error.find("--record-video needs"), std::string::npos) << error;
    }
}

TEST(WindowRunnerTest, UnwritableScreenshotFailsWithTheFileNamed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::ComponentRegistry::instance().add<engine::testing::ClickReceiver>("ClickReceiver");
    const TestFolder folder;
    // An ordinary file used as if it were a folder: nothing can be created beneath it, whatever
    // rights the user running the tests has.
    const std::string blocked = folder.file("file");
    std::ofstream(blocked) << "x";
    const RunOutcome failed =
        run(runWindow, {"--content", TANDEM_TEST_DATA, "--data-dir", folder.file("data"), "--scene",
                        "DesktopInterface", "--screenshot", blocked + "/shot.png"});
    ASSERT_TRUE(failed.status.has_value());
    // Status 2 is what the runners here answer when they cannot produce the picture asked for.
    EXPECT_EQ(*failed.status, 2);
    EXPECT_NE(failed.err.find(blocked + "/shot.png"), std::string::npos)
        << failed.err << failed.out;
}

TEST(WindowRunnerTest, TheWindowKeepsItsMinimumSizeTakesAnIconAndGoesFullScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions options;
    options.hidden = true;
    std::string error;
    const std::unique_ptr<engine::Window> window = engine::Window::open(options, error);
    ASSERT_NE(window, nullptr) << error;
    int width = 0;
    int height = 0;
    // Asks SDL itself, so this checks that the options reached the real window and not just that
    // they were stored.
    SDL_GetWindowMinimumSize(window->handle(), &width, &height);
    EXPECT_EQ(width, options.minimumWidth);
    EXPECT_EQ(height, options.minimumHeight);
    EXPECT_TRUE(window->setIcon(std::string(TANDEM_CONTENT_DIR) + "/images/Interface/AppIcon.png"));
    // A bad icon is reported by the return value alone, and the window stays usable for the steps
    // that follow.
    EXPECT_FALSE(window->setIcon(std::string(TANDEM_CONTENT_DIR) + "/images/Interface/None.png"));
    window->setFullscreen(true);
    EXPECT_TRUE(window->fullscreen());
    window->setFullscreen(false);
    EXPECT_FALSE(window->fullscreen());
}

TEST(WindowRunnerTest, SizeSetsTheWindowAndTheScreenshot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::ComponentRegistry::instance().add<engine::testing::ClickReceiver>("ClickReceiver");
    const TestFolder folder;
    const RunOutcome sized =
        run(runWindow,
            {"--content", TANDEM_TEST_DATA, "--data-dir", folder.file("data"), "--scene",
             "DesktopInterface", "--screenshot", folder.file("shot.png"), "--size", "800x600"});
    ASSERT_EQ(sized.status, 0) << sized.err;
    const std::optional<Png> shot = readPng(folder.file("shot.png"));
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 800u);
    EXPECT_EQ(shot->height, 600u);
    std::string error;
    // Four of these are malformed: a missing side or a wrong separator. 8x600 and 800x99999 are
    // well formed but out of range, one too small and the other too large, and get the same
    // message.
    for (const char* bad : {"800", "800x", "x600", "8x600", "800x99999", "800y600"}) {
        EXPECT_FALSE(RunOptions::parse({"--size", bad}, error)) << bad;
        EXPECT_NE(error.find("--size needs WIDTHxHEIGHT"), std::string::npos) << error;
    }
}

TEST(WindowRunnerTest, PortraitShowsTheCharactersFaceOnAClearDisc) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const TestFolder folder;
    const RunOutcome portrait =
        run(renderPortrait,
            {"--data-dir", folder.file("data"), "--content", TANDEM_CONTENT_DIR, "--generated",
             TANDEM_GENERATED_CONTENT_DIR, "--portrait", "Companion/Body/Head", "--screenshot",
             folder.file("bird.png"), "--size", "64x64"});
    ASSERT_EQ(portrait.status, 0) << portrait.err;
    const std::optional<Png> face = readPng(folder.file("bird.png"));
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->width, 64u);
    // Opaque in the middle and fully clear at the corner: the picture must carry real alpha, not a
    // background colour.
    EXPECT_EQ(face->alphaAt(32, 32), 255) << "the face fills the middle";
    EXPECT_EQ(face->alphaAt(1, 1), 0) << "the corners lie outside the disc";
    // The face is the bird's, from the front: its dark eyes lie left and right of the middle.
    int darkLeft = 0;
    int darkRight = 0;
    // Looks at rows 16 to 39 and columns 8 to 55, which leaves 24 columns on each side of the
    // middle at 32.
    for (unsigned y = 16; y < 40; ++y) {
        for (unsigned x = 8; x < 56; ++x) {
            const std::uint8_t* p = &face->rgba[(y * 64 + x) * 4];
            // Dark means all three channels under 60. Full opacity is required too, so that clear
            // or blended pixels at the disc's edge are not taken for an eye.
            if (p[3] == 255 && p[0] < 60 && p[1] < 60 && p[2] < 60) {
                (x < 32 ? darkLeft : darkRight) += 1;
            }
        }
    }
    // At least four dark pixels on each side, so a stray one is not enough.
    EXPECT_GT(darkLeft, 3);
    EXPECT_GT(darkRight, 3);

    const RunOutcome missing =
        run(renderPortrait, {"--data-dir", folder.file("data"), "--content", TANDEM_CONTENT_DIR,
                             "--generated", TANDEM_GENERATED_CONTENT_DIR, "--portrait",
                             "Companion/Tentacle", "--screenshot", folder.file("none.png")});
    EXPECT_EQ(missing.status, 2);
    // The message names the part of the path that was not found, not the whole path.
    EXPECT_NE(missing.err.find("no drawn part \"Tentacle\""), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("none.png")));
}

// The chapter's picture for its card: the whole chapter fitted to the picture, over an opaque sky.
TEST(WindowRunnerTest, AChapterPictureFitsTheWholeChapterOverAnOpaqueGround) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const TestFolder folder;
    // Both scenes go to the same Chapters folder, where each picture is named after its scene.
    const auto pictureOf = [&](const char* scene) {
        return run(renderChapterPictures,
                   {"--data-dir", folder.file("data"), "--content", TANDEM_CONTENT_DIR,
                    "--generated", TANDEM_GENERATED_CONTENT_DIR, "--scene", scene, "--size",
                    "130x120", "--chapter-pictures", folder.file("Chapters")});
    };
    const RunOutcome tutorial = pictureOf("Tutorial 01");
    ASSERT_EQ(tutorial.status, 0) << tutorial.err;
    const std::optional<Png> picture = readPng(folder.file("Chapters/Tutorial 01.png"));
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, 130u);
    ASSERT_EQ(picture->height, 120u);
    // What differs from the corner's colour is the chapter; it spans the picture one way or the
    // other, without running off it.
    const std::uint8_t* corner = &picture->rgba[0];
    // The box starts inside out, left at 130 and right at 0, so the first pixel that differs sets
    // all four sides.
    unsigned left = picture->width;
    unsigned right = 0;
    unsigned top = picture->height;
    unsigned bottom = 0;
    for (unsigned y = 0; y < picture->height; ++y) {
        for (unsigned x = 0; x < picture->width; ++x) {
            const std::uint8_t* p = &picture->rgba[(y * picture->width + x) * 4];
            ASSERT_EQ(p[3], 255) << "opaque at " << x << ", " << y;
            // Sums the differences of the three channels, so slight shading of the background does
            // not count: 10 + 10 + 10 = 30 is still background, 15 + 15 + 15 = 45 is chapter.
            if (std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) +
                    std::abs(p[2] - corner[2]) >
                40) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Fails if no pixel differed, when left is still 130 and right 0. It also keeps the unsigned
    // subtraction below from wrapping.
    ASSERT_LT(left, right);
    // The box must span more than 104 of the 130 columns or more than 96 of the 120 rows. One
    // direction is enough, since a chapter's shape need not match the picture's.
    EXPECT_TRUE(right - left > picture->width * 8 / 10 || bottom - top > picture->height * 8 / 10)
        << "the chapter spans " << left << "-" << right << " by " << top << "-" << bottom;
    // At least one row or column of background must remain on each side; a chapter touching the
    // border might be cut off.
    EXPECT_GT(left, 0u);
    EXPECT_GT(top, 0u);
    EXPECT_LT(right, picture->width - 1);
    EXPECT_LT(bottom, picture->height - 1);

    const RunOutcome unknown = pictureOf("Chapter 77");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("no scene \"Chapter 77\""), std::string::npos) << unknown.err;
    // A failed run must not leave a picture behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("Chapters/Chapter 77.png")));
}

// Pictures are kept in the repository: making one again from the same data writes the same bytes
// (a chapter with see-through parts, many shapes and surfaces that meet, where a draw order that
// followed memory addresses changed pixels from run to run).
TEST(WindowRunnerTest, AChapterPictureMadeTwiceIsTheSameFile) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const TestFolder folder;
    std::string bytes[2];
    for (int i = 0; i < 2; ++i) {
        // Each round has its own output and data folders, so the second cannot find anything the
        // first one left.
        const std::string into = folder.file("Chapters" + std::to_string(i));
        const RunOutcome made =
            run(renderChapterPictures,
                {"--data-dir", folder.file("data" + std::to_string(i)), "--content",
                 TANDEM_CONTENT_DIR, "--generated", TANDEM_GENERATED_CONTENT_DIR, "--scene",
                 "Chapter 06", "--size", "260x240", "--chapter-pictures", into});
        ASSERT_EQ(made.status, 0) << made.err;
        std::ifstream file(into + "/Chapter 06.png", std::ios::binary);
        bytes[i].assign(std::istreambuf_iterator<char>(file), {});
        // Two files that could not be read would both give empty strings and pass as equal.
        ASSERT_FALSE(bytes[i].empty());
    }
    // Compared as a plain condition, so a difference does not print two binary files into the test
    // log.
    EXPECT_TRUE(bytes[0] == bytes[1]) << "the two pictures differ";
}

}  // namespace
}  // namespace tandem::testing
