/*
 * Plays clips through OpenAlAudio in loopback mode, where sound is mixed as frames advance, so the
 * results can be compared with the game clock instead of listened to. The fixture writes its own
 * tone clips, adds the audio system to the world and gives a source the short clip. Each test then
 * drives the source, runs frames at 60 to the second, and checks the device's position, the peak
 * of the last mix and whether the device still plays the source's clip.
 */
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/openal/OpenAlAudio.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

#include "tests/ContextFixture.h"

namespace engine::testing {
namespace {

// A clip of a 440 Hz tone, as float samples.
void writeTone(const std::filesystem::path& file, int seconds) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    EXPECT_NE(sound, nullptr) << sf_strerror(nullptr);
    // With one channel, samples and frames are the same number: two seconds make 88,200.
    std::vector<float> samples(static_cast<std::size_t>(seconds) * 44100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The tone peaks at 0.5, which the tests' peak thresholds build on. The phase is worked
        // out in double so that it stays exact late in a long clip.
        samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 *
                                                        static_cast<double>(i) / 44100.0));
    }
    sf_writef_float(sound, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing completes the file; it must happen before a clip is loaded from it.
    sf_close(sound);
}

// A content folder with two clips: "Tone" of two seconds (an effect) and "Song" of ten (long
// enough to stream).
std::string writeToneContent(const std::filesystem::path& content) {
    std::filesystem::create_directories(content / "audio");
    writeTone(content / "audio" / "Tone.wav", 2);
    writeTone(content / "audio" / "Song.wav", 10);
    return content.string();
}

class LoopbackAudioTest : public ContextFixture {
protected:
    // Writes the clips as a side effect, so that they exist before SetUp loads one of them.
    ContextSettings settings() override {
        ContextSettings settings;
        settings.contentPath = writeToneContent(testFolder / "content");
        return settings;
    }
    void SetUp() override {
        ContextFixture::SetUp();
        // Needs the world that the base SetUp makes, so it cannot come earlier.
        audio = world->addSystem(OpenAlAudio::createLoopback());
        ASSERT_EQ(audio->mode(), OpenAlAudio::Mode::Loopback);
        std::string error;
        clip = AudioClip::load("Tone", error);
        ASSERT_NE(clip, nullptr) << error;
        source = world->createObject("Music")->addComponent<AudioSource>();
        source->setClip(clip);
    }

    // Borrowed pointers: the world holds the audio system and the source.
    OpenAlAudio* audio = nullptr;
    AudioClipRef clip;
    AudioSource* source = nullptr;
};

TEST_F(LoopbackAudioTest, PlayingClipIsMixedAndItsDevicePositionFollowsTheGameClock) {
    source->play();
    frames(1);
    for (int second = 0; second < 3; ++second) {
        // One frame before the loop and three rounds of 20 make 61 frames, or 61/60 seconds, well
        // inside the two-second clip.
        frames(20);
        const std::optional<DeviceReading> at = audio->reading(*source);
        ASSERT_TRUE(at.has_value());
        // The tolerance is an eighth of a frame, so a device lagging by a whole frame fails.
        EXPECT_NEAR(at->offset, source->time(), 1.0f / 480.0f);
    }
    EXPECT_NEAR(source->time(), 61.0f / 60.0f, 1e-3f);
    EXPECT_GT(audio->lastMixPeak(), 0.2f);
    // Exactly the game time that passed has been mixed.
    EXPECT_EQ(audio->framesMixed(), 61 * OpenAlAudio::kLoopbackRate / 60);
}

// The game's music is an Ogg Vorbis clip that the build generates; the device decodes and mixes it.
TEST_F(LoopbackAudioTest, TheGamesGeneratedOggMusicIsMixed) {
    // Points clip names at the game's content in place of the fixture's folder; it has to come
    // before the load.
    Platform::setContentPath(TANDEM_CONTENT_DIR, TANDEM_GENERATED_CONTENT_DIR);
    std::string error;
    const AudioClipRef music = AudioClip::load("Music/Menu", error);
    ASSERT_NE(music, nullptr) << error;
    source->setClip(music);
    source->play();
    frames(30);
    EXPECT_GT(audio->lastMixPeak(), 0.05f);
    EXPECT_FALSE(Log::contains("cannot decode"));
}

TEST_F(LoopbackAudioTest, MuteSilencesStopEndsAndTheClipStopsAtItsEnd) {
    source->play();
    frames(2);
    // The mixer takes on a gain change in the mix after the one that follows it.
    source->setMute(true);
    frames(3);
    EXPECT_EQ(audio->lastMixPeak(), 0.0f);
    EXPECT_TRUE(audio->reading(*source).has_value()) << "muted sources keep playing";
    // Unmuting before the stop makes sure that the silence checked next comes from the stop.
    source->setMute(false);
    source->stop();
    frames(3);
    EXPECT_FALSE(audio->reading(*source).has_value());
    EXPECT_EQ(audio->lastMixPeak(), 0.0f);
    source->play();
    // The clip lasts 120 frames; five more let its end take effect.
    frames(2 * 60 + 5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(audio->reading(*source).has_value());
}

TEST_F(LoopbackAudioTest, OneShotsSoundOnTopAndLoopingClipsWrapWithTheVirtualClock) {
    // Half volume on a tone peaking at 0.5 gives about 0.25, well over the limit below.
    source->playOneShot(clip, 0.5f);
    frames(3);
    EXPECT_GT(audio->lastMixPeak(), 0.1f);
    EXPECT_FALSE(audio->reading(*source).has_value()) << "a one-shot is not the source's clip";
    source->setLoop(true);
    source->play();
    // 150 frames are 2.5 seconds, so the two-second clip has wrapped once and both clocks should
    // stand near 0.5.
    frames(150);
    ASSERT_TRUE(source->isPlaying());
    EXPECT_NEAR(audio->reading(*source)->offset, source->time(), 1.0f / 240.0f);
}

TEST_F(LoopbackAudioTest, LongClipsStreamAndTheDevicePositionStaysOnTheClockAcrossRefillsAndLoops) {
    std::string error;
    const AudioClipRef song = AudioClip::load("Song", error);
    ASSERT_NE(song, nullptr) << error;
    // A clip under this limit would not be streamed, and the test would prove nothing about
    // refills.
    ASSERT_GT(song->length(), OpenAlAudio::kStreamLongerThan);
    source->setClip(song);
    source->setLoop(true);
    source->play();
    frames(1);
    // Eleven seconds: a hundred refills of the queue and the loop's seam.
    for (int second = 0; second < 22; ++second) {
        frames(30);
        const std::optional<DeviceReading> at = audio->reading(*source);
        ASSERT_TRUE(at.has_value()) << second;
        // The remainder gives the shortest distance around the loop. With the device at 9.999 and
        // the clock at 0.001, the plain difference is 9.998, but the remainder is -0.002.
        EXPECT_NEAR(std::remainder(at->offset - source->time(), song->length()), 0.0, 1.0 / 240.0)
            << "after " << (second + 1) * 30 << " frames";
        EXPECT_GT(audio->lastMixPeak(), 0.2f) << "after " << (second + 1) * 30 << " frames";
    }
    // Seeks while the stream is playing; the device must follow the clock to the new place within
    // two frames.
    source->setTime(4.0f);
    frames(2);
    EXPECT_NEAR(audio->reading(*source)->offset, source->time(), 1.0 / 240.0) << "sought";

    source->setLoop(false);
    // Half a second remains, which is 30 frames, so 40 frames run past the end. Looping is
    // switched off first, or the clip would wrap instead of ending.
    source->setTime(9.5f);
    frames(40);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(audio->reading(*source).has_value());
    EXPECT_EQ(audio->lastMixPeak(), 0.0f) << "a stream that does not loop ends with its clip";
}

}  // namespace
}  // namespace engine::testing
