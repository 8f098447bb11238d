#pragma once

#include <string>

namespace engine {

// FFmpeg's text for one of its error codes.
std::string ffmpegError(int code);
// Copies a reason into a caller's buffer, cut to fit.
void writeWhy(char* why, int whySize, const std::string& text);

}  // namespace engine
