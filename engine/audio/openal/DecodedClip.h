#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Samples of a sound file decoded with libsndfile (WAV, FLAC, Ogg Vorbis), as 16-bit integers
// interleaved by channel, whatever the file stores: what the device keeps of an effect.
struct DecodedClip {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    double seconds() const {
        return channels > 0 && sampleRate > 0
                   ? static_cast<double>(samples.size()) / channels / sampleRate
                   : 0.0;
    }
    // Null, with a message naming the file, when it cannot be read or has more than two channels.
    static std::optional<DecodedClip> decode(const std::string& path, std::string& error);
};

}  // namespace engine
