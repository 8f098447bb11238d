/*
 * Reads a whole sound file into interleaved 16-bit samples in a single pass, giving either every
 * frame the header promises or nullopt with error set, and closing the file on each path that
 * opened it.
 */
#include "engine/audio/openal/DecodedClip.h"

#include <sndfile.h>

namespace engine {

std::optional<DecodedClip> DecodedClip::decode(const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        // A failed open leaves no handle, so the reason is asked for with null.
        error = "cannot decode sound file " + path + ": " + sf_strerror(nullptr);
        return std::nullopt;
    }
    if (info.channels < 1 || info.channels > 2 || info.frames < 0) {
        sf_close(file);
        error = "sound file " + path + " has " + std::to_string(info.channels) +
                " channels; 1 or 2 are supported";
        return std::nullopt;
    }
    // Float samples (-1..1) come out at full 16-bit scale, as integer ones do.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    DecodedClip clip;
    clip.sampleRate = info.samplerate;
    clip.channels = info.channels;
    // A frame is one sample per channel, so 1000 stereo frames need 2000 entries; sf_readf_short
    // below counts in frames, not samples.
    clip.samples.resize(static_cast<std::size_t>(info.frames) *
                        static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_short(file, clip.samples.data(), info.frames);
    sf_close(file);
    if (read != info.frames) {
        error = "sound file " + path + " ends early (" + std::to_string(read) + " of " +
                std::to_string(info.frames) + " frames)";
        return std::nullopt;
    }
    return clip;
}

}  // namespace engine
