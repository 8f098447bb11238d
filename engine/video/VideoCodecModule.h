#pragma once

#include <string>

#include "engine/video/VideoCodecApi.h"

namespace engine {

// Finds and opens a video module on the first clip read or written, so that programs that never
// touch a clip never map a codec's libraries: the reader (VP9 in WebM, what the game shows) and
// the codec (FFmpeg, what writes clips). The modules lie beside the running program (in the build
// tree, links in each folder of programs).
class VideoCodecModule {
public:
    static constexpr const char* kFileName = "tandem-video.so";
    static constexpr const char* kReaderFileName = "tandem-video-reader.so";

    // The codec module's functions, opened once; null, with error naming the module, when it
    // cannot be opened (every later call gives the same).
    static const TandemVideoCodecApi* get(std::string& error);
    // The reader module's, the same way; it has no encoder.
    static const TandemVideoCodecApi* reader(std::string& error);
    // Opens the module in this file.
    static const TandemVideoCodecApi* open(const std::string& file, std::string& error);
    // Where get() and reader() look.
    static std::string file(const char* name = kFileName);
};

}  // namespace engine
