#pragma once

#include <string>

namespace engine {

// FFmpeg's text for one of its error codes.
std::string ffmpegError(int code);

}  // namespace engine
