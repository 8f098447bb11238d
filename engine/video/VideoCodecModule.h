#pragma once

#include <string>

#include "engine/video/VideoCodecApi.h"

namespace engine {

// Finds and opens the video codec module on the first clip read or written, so that programs
// that never touch a clip never map FFmpeg's libraries. The module lies beside the running
// program (in the build tree, a link in each folder of programs).
class VideoCodecModule {
public:
    static constexpr const char* kFileName = "tandem-video.so";

    // The module's functions, opened once; null, with error naming the module, when it cannot be
    // opened (every later call gives the same).
    static const TandemVideoCodecApi* get(std::string& error);
    // Opens the module in this file.
    static const TandemVideoCodecApi* open(const std::string& file, std::string& error);
    // Where get() looks.
    static std::string file();
};

}  // namespace engine
