#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MediaClock.h"
#include "engine/scene/WorldSystem.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

// A sound device on a clock of its own: it runs `drift` faster than the game clock, its mixer
// moves on in whole blocks (so its offset steps), and what it mixes is heard `latency` later.
// Like the OpenAL one, it starts a clip where the game put it and then plays on undisturbed.
class FakeDevice : public WorldSystem, public AudioDevice {
public:
    FakeDevice(double latency, double drift) : latency_(latency), drift_(drift) {}

    void beginFrame(float deltaTime) override {
        now_ += deltaTime * (1.0 + drift_);
        for (const Ref<AudioSource>& ref : AudioSource::liveSources()) {
            const AudioSource& source = *ref;
            Voice& voice = voices_[source.id().generation];
            if (!source.clipPlaying()) {
                voice.playing = false;
            } else if (!voice.playing || voice.seeks != source.seeks()) {
                voice = {true, source.seeks(), source.time(), now_};
            }
        }
        clock_.follow(*this, deltaTime);
    }

    std::optional<DeviceReading> reading(const AudioSource& source) const override {
        const double played = played_(source, true);
        const double length = source.clip()->length();
        if (played < 0.0 || (!source.loop() && played >= length)) {
            return std::nullopt;
        }
        return DeviceReading{source.loop() ? std::fmod(played, length) : played, latency_};
    }

    // Where the listener truly is in the clip (the mixer's exact spot less the latency).
    double heard(const AudioSource& source) const {
        const double at = played_(source, false) - latency_;
        return source.loop() ? std::fmod(at, source.clip()->length()) : at;
    }
    // A hiccup: the device runs on this far while the game clock stands.
    void skip(double seconds) { now_ += seconds; }

private:
    static constexpr double kBlock = 1024.0 / 48000.0;

    struct Voice {
        bool playing = false;
        std::uint64_t seeks = 0;
        double from = 0.0;
        double startedAt = 0.0;
    };

    double played_(const AudioSource& source, bool inBlocks) const {
        const auto found = voices_.find(source.id().generation);
        if (found == voices_.end() || !found->second.playing) {
            return -1.0;
        }
        const double run = now_ - found->second.startedAt;
        return found->second.from + (inBlocks ? std::floor(run / kBlock) * kBlock : run);
    }

    double latency_;
    double drift_;
    double now_ = 0.0;
    std::map<std::uint32_t, Voice> voices_;
    MediaClock clock_;
};

class MediaClockTest : public WorldFixture {
protected:
    void useDevice(double latency, double drift) {
        device = world->addSystem(std::make_unique<FakeDevice>(latency, drift));
        source = world->createObject("Music")->addComponent<AudioSource>();
    }
    // Plays `seconds` of frames; the largest gap between the clock and the spot heard once the
    // clock has caught up (after `settle` seconds), and whether the clock ever ran backwards.
    struct Run {
        double largestGap = 0.0;
        bool wentBack = false;
    };
    Run play(double seconds, double settle) {
        Run run;
        const int count = static_cast<int>(std::lround(seconds * 60.0));
        for (int frame = 0; frame < count; ++frame) {
            const float before = source->time();
            frames(1);
            const double length = source->clip()->length();
            double gap = source->time() - device->heard(*source);
            gap = source->loop() ? std::remainder(gap, length) : gap;
            const bool wrapped = source->loop() && source->time() < before - length / 2;
            run.wentBack = run.wentBack || (source->time() < before && !wrapped);
            if (frame >= settle * 60.0) {
                run.largestGap = std::max(run.largestGap, std::fabs(gap));
            }
        }
        return run;
    }

    FakeDevice* device = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(MediaClockTest, ClockReadsThePositionHeardWhateverTheLatencyAndDrift) {
    const struct {
        double latency;
        double drift;
    } cases[] = {{0.02, 0.0}, {0.1, 0.005}, {0.05, -0.01}, {0.2, 0.02}};
    for (const auto& c : cases) {
        restart();
        useDevice(c.latency, c.drift);
        source->setClip(std::make_shared<const AudioClip>("Song", 30.0f));
        source->play();
        frames(1);
        EXPECT_EQ(source->time(), 0.0f) << "nothing is heard before the latency has passed";
        const Run run = play(20.0, 1.0);
        SCOPED_TRACE(::testing::Message() << "latency " << c.latency << ", drift " << c.drift);
        EXPECT_FALSE(run.wentBack);
        // Well within a block of the mixer; a clock that ran free would be the latency off.
        EXPECT_LT(run.largestGap, 0.008);
    }
}

TEST_F(MediaClockTest, LoopsSeeksAndHiccupsAreFollowedAndAStoppedSourceReadsZero) {
    useDevice(0.06, 0.01);
    source->setClip(std::make_shared<const AudioClip>("Loop", 1.0f));
    source->setLoop(true);
    source->play();
    Run run = play(3.5, 0.5);  // over three seams
    EXPECT_FALSE(run.wentBack);
    EXPECT_LT(run.largestGap, 0.008);

    device->skip(0.3);
    frames(1);
    EXPECT_NEAR(source->time(), device->heard(*source), 0.025) << "a hiccup is caught at once";

    source->setTime(0.5f);
    frames(1);
    EXPECT_NEAR(source->time(), 0.5 - 0.06 + 1.0 / 60.0, 0.03) << "sought: where the device is";
    run = play(1.0, 0.2);
    EXPECT_LT(run.largestGap, 0.008);

    source->stop();
    frames(2);
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MediaClockTest, ClipThatDoesNotLoopEndsOnTheVirtualClockOnceTheDeviceIsThrough) {
    useDevice(0.1, 0.0);
    source->setClip(std::make_shared<const AudioClip>("Sting", 1.0f));
    source->play();
    play(0.95, 0.3);
    ASSERT_TRUE(source->isPlaying()) << "the listener still hears the clip's tail";
    frames(12);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
