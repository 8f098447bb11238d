/*
 * Encodes a one-second clip of flat colours and checks that it comes back intact through the
 * reader, the clip's header and a player feeding a UI image. SetUp writes Clip.webm under the
 * content folder named by settings(), so a test can reach the same file by path or by the name
 * "Clip". The colour of each frame encodes its index, which ties writing and checking together:
 * frameColour() sets the red and redInTheMiddle() reads it back. The failure tests cut that file's
 * bytes short or aim at paths that cannot work, and look for the file's name in the error.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/VideoClip.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoCodecModule.h"
#include "engine/video/VideoDecoding.h"
#include "engine/video/VideoReader.h"
#include "engine/video/VideoWriter.h"

#include "tests/ContextFixture.h"

namespace engine::testing {
namespace {

// Whether a line of the log starts with text.
bool logHas(const std::string& text) {
    return std::any_of(Log::lines().begin(), Log::lines().end(),
                       [&](const Log::Line& line) { return line.text.starts_with(text); });
}

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFrames = 12;  // one second at 12 frames a second

// Frame k is one flat colour that changes with k, so each decoded frame tells which it is.
std::vector<std::uint8_t> frameColour(int k) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Red rises as green falls, and both must stay within a byte: the last frame, k = 11, has
        // red 220 and green 20. From k = 13 on red would pass 255 and wrap, and frames could no
        // longer be told apart by it.
        rgba[i] = static_cast<std::uint8_t>(20 * k);
        rgba[i + 1] = static_cast<std::uint8_t>(240 - 20 * k);
        rgba[i + 2] = 128;
        rgba[i + 3] = 255;
    }
    return rgba;
}

// Returns void because gtest's ASSERT macros need it. A failed ASSERT leaves only this function,
// so the caller runs on with the failure recorded.
void writeClip(const std::filesystem::path& file) {
    std::string error;
    std::unique_ptr<VideoWriter> writer =
        VideoWriter::create(file.string(), {kWidth, kHeight, 12, 30}, error);
    ASSERT_NE(writer, nullptr) << error;
    for (int k = 0; k < kFrames; ++k) {
        ASSERT_EQ(writer->write(frameColour(k).data()), std::nullopt);
    }
    // The clip exists under its own name only once finish() has succeeded; a writer destroyed
    // before that leaves no file, as the dropped writer further down shows.
    ASSERT_EQ(writer->finish(), std::nullopt);
}

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The red of the middle pixel, which says which frame it is (20 a frame).
int redInTheMiddle(const ImagePixels& pixels) {
    // Row times width plus column, times four bytes a pixel: for 64 by 48 that is (24 * 64 + 32) *
    // 4 = 6272, the red byte of pixel (32, 24).
    const std::size_t middle = (static_cast<std::size_t>(pixels.height / 2) * pixels.width +
                                static_cast<std::size_t>(pixels.width / 2)) *
                               4;
    return pixels.rgba[middle];
}

class VideoClipTest : public ContextFixture {
protected:
    ContextSettings settings() override {
        ContextSettings settings;
        // Must stay the parent of videoFolder, or loading "Clip" by name would not find the file
        // that SetUp writes.
        settings.contentPath = (testFolder / "content").string();
        return settings;
    }
    void SetUp() override {
        ContextFixture::SetUp();
        // The folder has to be there before the writer opens its file: creating a clip in a
        // missing folder fails.
        std::filesystem::create_directories(videoFolder);
        writeClip(clipFile);
    }
    // Uses EXPECT since a function returning a value cannot use ASSERT; callers have to check for
    // null themselves before they read.
    std::unique_ptr<VideoReader> openReader(const std::filesystem::path& file, bool loop) {
        std::string error;
        std::unique_ptr<VideoReader> reader = VideoReader::open(file.string(), loop, error);
        EXPECT_NE(reader, nullptr) << error;
        return reader;
    }

    // Declared before clipFile, whose initializer uses it: members are initialized in the order of
    // their declaration.
    const std::filesystem::path videoFolder = testFolder / "content" / "video";
    const std::filesystem::path clipFile = videoFolder / "Clip.webm";
};

TEST_F(VideoClipTest, WrittenClipDecodesToItsFramesInOrderAndTheSameFramesGiveTheSameBytes) {
    writeClip(videoFolder / "Again.webm");
    EXPECT_EQ(bytesOf(clipFile), bytesOf(videoFolder / "Again.webm"));
    EXPECT_FALSE(std::filesystem::exists(videoFolder / "Clip.webm.part"));

    std::string error;
    const VideoClipRef clip = VideoClip::load("Clip", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
    EXPECT_EQ(clip->width(), kWidth);
    EXPECT_EQ(clip->height(), kHeight);

    std::unique_ptr<VideoReader> reader = openReader(clipFile, false);
    ASSERT_NE(reader, nullptr);
    for (int k = 0; k < kFrames; ++k) {
        const std::optional<VideoFrame> frame = reader->next(true);
        ASSERT_TRUE(frame.has_value()) << "frame " << k;
        EXPECT_NEAR(frame->time, k / 12.0, 1e-3);
        ASSERT_EQ(frame->pixels->width, kWidth);
        ASSERT_EQ(frame->pixels->height, kHeight);
        // The tolerance of 8 allows for lossy coding yet stays under half the step of 20, so a
        // neighbouring frame cannot pass for this one.
        EXPECT_NEAR(redInTheMiddle(*frame->pixels), 20 * k, 8) << "frame " << k;
    }
    // next() gives nothing both at the end and on a fault; finished() and failure() tell the two
    // apart.
    EXPECT_FALSE(reader->next(true).has_value());
    EXPECT_TRUE(reader->finished());
    EXPECT_EQ(reader->failure(), std::nullopt);
}

TEST_F(VideoClipTest, LoopingReaderStartsOverAndCountsItsLaps) {
    std::unique_ptr<VideoReader> reader = openReader(clipFile, true);
    ASSERT_NE(reader, nullptr);
    // 27 frames: two full laps and three frames of the third. The last, i = 26, is lap 2 at 2/12
    // s.
    for (int i = 0; i < 2 * kFrames + 3; ++i) {
        const std::optional<VideoFrame> frame = reader->next(true);
        ASSERT_TRUE(frame.has_value()) << i;
        EXPECT_EQ(frame->lap, i / kFrames);
        EXPECT_NEAR(frame->time, (i % kFrames) / 12.0, 1e-3);
    }
    // The spot's frame, skipping those before it.
    const std::optional<VideoFrame> due = reader->due(3, 0.5, true);
    // Half a second is frame 6, so red is 6 * 20 = 120. The reader stood after frame 2 of lap 2
    // and had to pass over 15 frames to get there.
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->lap, 3);
    EXPECT_NEAR(due->time, 0.5, 1e-3);
    EXPECT_NEAR(redInTheMiddle(*due->pixels), 120, 8);
}

TEST_F(VideoClipTest, MissingCutShortAndUnwritableFilesFailWithALineNamingTheFile) {
    const std::string whole = bytesOf(clipFile);
    // The temporary stream closes at the end of its statement, so the shortened file is complete
    // on disk before its path is returned.
    const auto cutTo = [&](const std::string& name, std::size_t size) {
        std::ofstream(videoFolder / name, std::ios::binary) << whole.substr(0, size);
        return (videoFolder / name).string();
    };
    std::string error;
    EXPECT_EQ(VideoClip::load("Missing", error), nullptr);
    EXPECT_NE(
        error.find("no video clip \"Missing\": none of " + (videoFolder / "Missing.webm").string()),
        std::string::npos)
        << error;

    const std::string headless = cutTo("Headless.webm", 40);
    EXPECT_EQ(VideoClip::load("Headless", error), nullptr);
    EXPECT_NE(error.find(headless), std::string::npos) << error;
    EXPECT_EQ(VideoReader::open(headless, false, error), nullptr);
    EXPECT_NE(error.find(headless), std::string::npos) << error;

    // Cut in the middle: the header still reads, the frames before the cut come, then the fault.
    const std::string half = cutTo("Half.webm", whole.size() * 6 / 10);
    std::unique_ptr<VideoReader> reader = openReader(half, false);
    ASSERT_NE(reader, nullptr);
    int frames = 0;
    while (reader->next(true)) {
        ++frames;
    }
    // Some frames but not all twelve must come out, and the reader must report a failure instead
    // of counting the cut as the end.
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, kFrames);
    ASSERT_TRUE(reader->failure().has_value());
    EXPECT_NE(reader->failure()->find(half), std::string::npos) << *reader->failure();
    EXPECT_FALSE(reader->finished());

    // The first case differs from a good clip only in its width, 63 instead of 64; the second has
    // good settings but a folder that does not exist.
    const struct {
        std::filesystem::path file;
        VideoWriter::Settings settings;
    } unwritable[] = {
        {videoFolder / "Odd.webm", {63, 48, 12, 30}},
        {videoFolder / "NoFolder" / "Clip.webm", {kWidth, kHeight, 12, 30}},
    };
    for (const auto& c : unwritable) {
        EXPECT_EQ(VideoWriter::create(c.file.string(), c.settings, error), nullptr);
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
    }
    {
        std::unique_ptr<VideoWriter> dropped = VideoWriter::create(
            (videoFolder / "Dropped.webm").string(), {kWidth, kHeight, 12, 30}, error);
        ASSERT_NE(dropped, nullptr) << error;
        // No finish() follows: the block's end destroys the writer, and neither the clip nor its
        // .part file may be left when the checks below run.
        dropped->write(frameColour(0).data());
    }
    EXPECT_FALSE(std::filesystem::exists(videoFolder / "Dropped.webm"));
    EXPECT_FALSE(std::filesystem::exists(videoFolder / "Dropped.webm.part"));
}

TEST_F(VideoClipTest, AVideoModuleThatCannotBeOpenedFailsNamingItsFile) {
    const std::filesystem::path notAModule = testFolder / "not-a-module.so";
    std::ofstream(notAModule) << "text";
    // One path has no file and the other holds plain text instead of a library; both must give the
    // same kind of message.
    for (const std::filesystem::path& file : {testFolder / "missing.so", notAModule}) {
        std::string error;
        EXPECT_EQ(VideoCodecModule::open(file.string(), error), nullptr);
        EXPECT_NE(error.find("the video module " + file.string() + " cannot be loaded"),
                  std::string::npos)
            << error;
    }
    // The one beside the program is what reading and writing clips use.
    std::string error;
    EXPECT_NE(VideoCodecModule::get(error), nullptr) << error;
}

TEST_F(VideoClipTest, PlayerHandsItsImageTheFrameDueLoopsAndReportsItsEnd) {
    world->addSystem(std::make_unique<VideoDecoding>(true));
    GameObject* tips = world->createObject("Tips");
    Image* image = tips->addComponent<Image>();
    VideoPlayer* player = tips->addComponent<VideoPlayer>();
    player->setClip("Clip");
    EXPECT_NEAR(player->length(), 1.0f, 0.01f);
    player->play();
    // Each step moves the clock first, so after step k the image shows frame k + 1: red 20 after
    // the first step, 220 after the eleventh.
    for (int k = 0; k < kFrames - 1; ++k) {
        frames(1, 1.0f / 12.0f);
        ASSERT_NE(image->pixels(), nullptr);
        EXPECT_NEAR(redInTheMiddle(*image->pixels()), 20 * (k + 1), 8) << "frame " << k + 1;
    }
    // Thirteen steps in all, 13/12 s, carry the clock past the clip's one second.
    frames(2, 1.0f / 12.0f);
    EXPECT_TRUE(player->reachedEnd());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(redInTheMiddle(*image->pixels()), 20 * (kFrames - 1), 8) << "the last frame stays";

    player->setLooping(true);
    player->play();
    // Playing again after the end starts from the beginning: 27 steps are two laps and three
    // frames, so frame 3 shows, with red 60.
    frames(2 * kFrames + 3, 1.0f / 12.0f);
    EXPECT_EQ(player->laps(), 2);
    EXPECT_NEAR(redInTheMiddle(*image->pixels()), 60, 8);

    player->clearClip();
    frames(1);
    EXPECT_EQ(image->pixels(), nullptr);
}

TEST_F(VideoClipTest, PlayerFailsOnAFileCutShortAndHeadlessKeepsOnlyItsState) {
    const std::string whole = bytesOf(clipFile);
    std::ofstream(videoFolder / "Half.webm", std::ios::binary) << whole.substr(0, whole.size() / 2);
    GameObject* tips = world->createObject("Tips");
    Image* image = tips->addComponent<Image>();
    VideoPlayer* player = tips->addComponent<VideoPlayer>();

    // Without a decoder (headless) the clock runs to the length the header gives.
    player->setClip("Half");
    player->play();
    frames(kFrames + 1, 1.0f / 12.0f);
    EXPECT_TRUE(player->reachedEnd());
    EXPECT_EQ(image->pixels(), nullptr);

    // With decoding in place the same file fails where its data stops, before the clock can reach
    // the end, so play stops without reachedEnd().
    world->addSystem(std::make_unique<VideoDecoding>(true));
    player->play();
    frames(kFrames + 1, 1.0f / 12.0f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->reachedEnd());
    const std::string file = (videoFolder / "Half.webm").string();
    EXPECT_NE(player->failure().find(file), std::string::npos) << player->failure();
    // logHas() compares only the start of a line, so the reason that follows the file name is left
    // open.
    EXPECT_TRUE(logHas("VideoPlayer on \"Tips\": video clip " + file));

    player->setClip("Missing");
    player->play();
    // No frame runs in between: play() itself has to refuse the missing clip and log it.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(logHas("VideoPlayer on \"Tips\": no video clip \"Missing\""));
}

}  // namespace
}  // namespace engine::testing
