#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/MediaClock.h"
#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class AudioSource;
class AudioStream;

// Plays the audio sources through OpenAL (music streamed from its file, effects from buffers
// decoded once). Every frame the device takes on the sources' state:
// clips started, paused, stopped, sought where the game put them, one-shots started, gain from
// volume and mute. On a sound device the sources' clocks then follow the spot the listener hears
// (the source offset less the device's latency; MediaClock), so the device is never sought to
// keep up with the game clock.
//
// Where the machine has no sound device, the mixer runs on OpenAL's loopback device instead and
// mixes exactly the frame's game time every frame, silently: positions then advance with the
// game clock, deterministically. Without OpenAL at all it stays silent and the virtual clock
// alone runs the sources.
class OpenAlAudio : public WorldSystem, public AudioDevice {
public:
    enum class Mode { Device, Loopback, Silent };
    static constexpr int kLoopbackRate = 48000;
    // A source's clip longer than this (the music) streams from its file through a few buffers;
    // shorter ones (effects) are decoded once, to 16 bits, into one buffer each.
    static constexpr float kStreamLongerThan = 8.0f;

    // The default device, else the loopback device, else silence.
    static std::unique_ptr<OpenAlAudio> create();
    // The loopback device (tests, headless mixing); silent when the extension is missing.
    static std::unique_ptr<OpenAlAudio> createLoopback();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void beginFrame(float deltaTime) override;

    Mode mode() const { return mode_; }
    // Where the device is in the source's clip and its latency; nothing if it is not playing it.
    std::optional<DeviceReading> reading(const AudioSource& source) const override;
    // Loopback only: the loudest sample mixed during the last frame, and frames mixed so far.
    float lastMixPeak() const { return lastMixPeak_; }
    std::int64_t framesMixed() const { return framesMixed_; }

private:
    struct Voice;
    struct Device;

    OpenAlAudio(std::unique_ptr<Device> device, Mode mode);
    void mix(float deltaTime);
    void follow(AudioSource& source, Voice& voice);
    void startOneShots(AudioSource& source, Voice& voice);
    unsigned bufferFor(const AudioClipRef& clip);
    static bool streams(const AudioClipRef& clip);
    // Null (logged once per file) when the file cannot be read.
    std::unique_ptr<AudioStream> streamFor(const AudioClipRef& clip, unsigned source);
    void forgetGoneSources();

    std::unique_ptr<Device> device_;
    Mode mode_;
    std::map<std::uint64_t, std::unique_ptr<Voice>> voices_;  // by source id (index, generation)
    std::map<std::string, unsigned> buffers_;  // by sound file; 0 where it cannot be decoded
    std::set<std::string> unreadable_;         // files that cannot be streamed
    MediaClock clock_;
    double mixedSeconds_ = 0.0;
    std::int64_t framesMixed_ = 0;
    std::vector<float> mixScratch_;
    float lastMixPeak_ = 0.0f;
};

}  // namespace engine
