/*
 * Checks how an AudioSource's position and playing state change over game time, and how AudioClip
 * loads clips by name. The fixture puts one source on an object called Speaker. The playback tests
 * give it a clip, advance the world with frames(count, seconds) and then read time() and
 * isPlaying(). The two load tests leave the source alone and call AudioClip::load directly.
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

class AudioSourceTest : public WorldFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the next line already uses world.
        WorldFixture::SetUp();
        source = world->createObject("Speaker")->addComponent<AudioSource>();
    }

    AudioSource* source = nullptr;
    // Quarter seconds are exact in binary, so positions compare exactly.
    AudioClipRef second = std::make_shared<const AudioClip>("Second", 1.0f);
    AudioClipRef half = std::make_shared<const AudioClip>("Half", 0.5f);
};

TEST_F(AudioSourceTest, PositionRunsOnGameTimeAndStopsAtTheEnd) {
    source->setClip(second);
    source->play();
    frames(3, 0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.75f);
    // The fourth step brings the position to the clip's full 1.0 s. Without looping the source
    // stops there, and time() goes back to 0 instead of staying at 1.0.
    frames(1, 0.25f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    frames(2, 0.25f);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingWrapsAndKeepsPlaying) {
    source->setClip(second);
    source->setLoop(true);
    source->play();
    // Five steps make 1.25 s; wrapping takes off one clip length of 1.0 and leaves 0.25.
    frames(5, 0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnTopOfTheClip) {
    source->setClip(second);
    source->play();
    source->playOneShot(half);
    frames(1, 0.25f);
    source->playOneShot(half, 0.5f);
    EXPECT_EQ(source->oneShotsPlaying(), 2u);
    // The first one-shot reaches its full 0.5 s here and ends, while the second, started a frame
    // later, is only at 0.25 s.
    frames(1, 0.25f);
    EXPECT_EQ(source->oneShotsPlaying(), 1u);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);  // the clip's own position is untouched

    // The second one-shot still has 0.25 s to run, so isPlaying() turning false shows that stop()
    // ends one-shots as well as the clip.
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    source->playOneShot(half);
    EXPECT_TRUE(source->isPlaying());  // a one-shot alone counts as playing
    frames(2, 0.25f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MutePlaysOnSilentlyPauseHoldsStopRewinds) {
    source->setClip(second);
    source->play();
    source->setMute(true);
    frames(1, 0.25f);
    source->setMute(false);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);

    source->pause();
    frames(2, 0.25f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->play();  // resumes where it was paused
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->play();  // while playing: from the beginning
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    frames(1, 0.25f);
    source->setEnabled(false);  // disabling stops and rewinds
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(
        Log::contains("AudioSource on \"Speaker\": cannot play while disabled or inactive"));
}

TEST_F(AudioSourceTest, ClipsLoadFromWaveHeadersAndMetadataAndAreShared) {
    std::string error;
    const AudioClipRef tick = AudioClip::load("Tick", error);
    ASSERT_TRUE(tick) << error;
    EXPECT_EQ(tick->name(), "Tick");
    EXPECT_FLOAT_EQ(tick->length(), 0.25f);  // 2000 one-byte samples at 8000 Hz
    const AudioClipRef beep = AudioClip::load("Beep", error);
    ASSERT_TRUE(beep) << error;
    EXPECT_FLOAT_EQ(beep->length(), 1.0f);
    // Compares the references, not the contents: loading the same name again has to give back the
    // same clip object.
    EXPECT_EQ(AudioClip::load("Beep", error), beep);
}

TEST_F(AudioSourceTest, ClipLoadErrorsNameTheFile) {
    const std::string folder = std::string(TANDEM_TEST_DATA) + "/audio/";
    const struct {
        const char* path;
        std::string expected;
    } cases[] = {
        {"Missing", folder + "Missing.json"},
        {"Broken", folder + "Broken.json: needs \"length\""},
        {"../scenes/Second", "must stay inside its folder"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so that a message left by an earlier one cannot satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(AudioClip::load(c.path, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.path << ": " << error;
    }
}

}  // namespace
}  // namespace engine::testing
