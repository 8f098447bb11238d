/*
 * Encodes the samples block by block into a temporary file, and renames it only when every block
 * and the close have succeeded. Any later failure than the opening removes the temporary file.
 */
#include "tools/soundgen/OggFile.h"

#include <algorithm>
#include <filesystem>

#include <sndfile.h>

namespace soundgen {

bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels, int rate,
              double quality, std::string& error) {
    std::error_code failure;
    // An error here is not reported by itself: if the folder is missing, sf_open fails next.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), failure);
    const std::string temporary = path + ".tmp";
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(temporary.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        error = "cannot write " + temporary + ": " + sf_strerror(nullptr);
        return false;
    }
    // Has to be set before the first samples are written.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // In blocks: the encoder takes each write on its stack.
    constexpr sf_count_t kBlock = 4096;
    const auto frames =
        static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels));
    bool complete = true;
    // Counts frames, not samples: 9000 frames go out as 4096, 4096 and 808.
    for (sf_count_t at = 0; complete && at < frames; at += kBlock) {
        const sf_count_t count = std::min(kBlock, frames - at);
        complete = sf_writef_float(file, samples.data() + at * channels, count) == count;
    }
    // Closes even after a failed write, and before the rename, since closing writes out the
    // encoder's remaining data.
    const bool closed = sf_close(file) == 0;
    if (complete && closed) {
        std::filesystem::rename(temporary, path, failure);
    }
    if (!complete || !closed || failure) {
        std::filesystem::remove(temporary, failure);
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace soundgen
