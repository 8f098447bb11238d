#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class AudioSource;

// Plays the audio sources through OpenAL. The sources' virtual clock stays the authority (so a
// run sounds the way its headless twin behaves); every frame the device is brought in line with
// it: clips started, paused, stopped, sought when they drift, one-shots started, gain from volume
// and mute.
//
// Where the machine has no sound device, the mixer runs on OpenAL's loopback device instead and
// mixes exactly the frame's game time every frame, silently: positions then advance with the
// game clock, deterministically. Without OpenAL at all it stays silent and the virtual clock
// alone runs the sources.
class OpenAlAudio : public WorldSystem {
public:
    enum class Mode { Device, Loopback, Silent };
    static constexpr int kLoopbackRate = 48000;

    // The default device, else the loopback device, else silence.
    static std::unique_ptr<OpenAlAudio> create();
    // The loopback device (tests, headless mixing); silent when the extension is missing.
    static std::unique_ptr<OpenAlAudio> createLoopback();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void beginFrame(float deltaTime) override;

    Mode mode() const { return mode_; }
    // Where the device is in the source's clip, in seconds; nothing if it is not playing it.
    std::optional<float> devicePosition(const AudioSource& source) const;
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
    void forgetGoneSources();

    std::unique_ptr<Device> device_;
    Mode mode_;
    std::map<std::uint64_t, std::unique_ptr<Voice>> voices_;  // by source id (index, generation)
    std::map<std::string, unsigned> buffers_;  // by sound file; 0 where it cannot be decoded
    double mixedSeconds_ = 0.0;
    std::int64_t framesMixed_ = 0;
    std::vector<float> mixScratch_;
    float lastMixPeak_ = 0.0f;
};

}  // namespace engine
