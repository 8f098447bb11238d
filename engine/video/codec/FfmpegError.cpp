/*
 * Turns FFmpeg's error codes into text and copies reasons into fixed C buffers.
 */
#include "engine/video/codec/FfmpegError.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/error.h>
}

namespace engine {

std::string ffmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

void writeWhy(char* why, int whySize, const std::string& text) {
    if (why == nullptr || whySize <= 0) {
        return;
    }
    // One byte is kept for the terminator: with whySize 8, a text of 10 characters is cut to 7.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(whySize - 1));
    std::memcpy(why, text.data(), length);
    why[length] = '\0';
}

}  // namespace engine
