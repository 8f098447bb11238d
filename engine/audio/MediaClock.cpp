#include "engine/audio/MediaClock.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void MediaClock::follow(const AudioDevice& device, float deltaTime) {
    // Only playing sources keep a track: one stopped, paused or gone is found again if it plays.
    std::map<std::uint32_t, Track> playing;
    for (const Ref<AudioSource>& ref : AudioSource::liveSources()) {
        AudioSource* source = ref.get();
        if (source == nullptr || !source->clipPlaying()) {
            continue;
        }
        const std::uint32_t key = source->id().generation;
        Track track = tracks_.contains(key) ? tracks_.at(key) : Track{};
        if (track.seeks != source->seeks()) {
            track = {source->seeks(), false};
        }
        followSource(*source, track, device, deltaTime);
        playing.emplace(key, track);
    }
    tracks_ = std::move(playing);
}

void MediaClock::followSource(AudioSource& source, Track& track, const AudioDevice& device,
                              float deltaTime) {
    const std::optional<DeviceReading> reading = device.reading(source);
    if (!reading || deltaTime <= 0.0f) {
        return;
    }
    const double read = reading->offset - reading->latency;
    const double length = source.loop() ? source.clip()->length() : 0.0;
    if (!track.heard) {
        // Until the clip's first sound reaches the listener, nothing of it has been heard.
        track.heard = read >= 0.0;
        track.spot = read;
        source.followDevice(static_cast<float>(std::max(read, 0.0)));
        return;
    }
    track.spot = leadingEdge(read, track, length, deltaTime);
    double gap = track.spot - source.time();
    if (length > 0.0) {
        // The device and the clock may be on either side of the loop's seam.
        gap = std::remainder(gap, length);
    }
    if (std::fabs(gap) > kLargestGap) {
        source.followDevice(static_cast<float>(track.spot));
        return;
    }
    const double step = std::clamp(gap * kPullPerFrame, -0.5 * deltaTime, 0.5 * deltaTime);
    source.followDevice(static_cast<float>(source.time() + step));
}

double MediaClock::leadingEdge(double read, const Track& track, double length, float deltaTime) {
    double ahead = track.spot + deltaTime - read;  // how far the carried spot is ahead
    if (length > 0.0) {
        ahead = std::remainder(ahead, length);
    }
    if (ahead <= 0.0 || ahead > kLargestGap) {
        return read;  // the reading leads, or the device was sought or stalled
    }
    return read + std::max(0.0, ahead - kSink * deltaTime);
}

}  // namespace engine
