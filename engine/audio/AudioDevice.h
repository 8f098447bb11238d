#pragma once

#include <optional>

namespace engine {

class AudioSource;

// Where a sound device is in one source's clip: the spot its mixer has reached, and how long
// what it has mixed takes to reach the listener. The spot heard is offset - latency.
struct DeviceReading {
    double offset = 0.0;   // seconds into the clip
    double latency = 0.0;  // seconds
};

// The part of a sound device that the media clock reads.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Nothing while the device does not play the source's clip (not started yet, or past its end).
    virtual std::optional<DeviceReading> reading(const AudioSource& source) const = 0;
};

}  // namespace engine
