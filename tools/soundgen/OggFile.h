#pragma once

#include <string>
#include <vector>

namespace soundgen {

// Writes interleaved float samples as an Ogg Vorbis file through libsndfile. The file is written
// beside the target and renamed over it, so a stopped build never leaves half a file. quality
// runs from 0 (smallest) to 1 (best). On failure returns false with a message naming the file.
bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels, int rate,
              double quality, std::string& error);

}  // namespace soundgen
