#pragma once

#include "engine/video/VideoCodecApi.h"

namespace engine {

// FFmpeg's side of writing clips, behind the module's C interface.
TandemVideoEncoder* ffmpegOpenEncoder(const char* file, int width, int height, int framesPerSecond,
                                      int quality, char* why, int whySize);
int ffmpegEncodeFrame(TandemVideoEncoder* encoder, const uint8_t* rgba, int64_t index, char* why,
                      int whySize);
int ffmpegFinishEncoder(TandemVideoEncoder* encoder, char* why, int whySize);
void ffmpegCloseEncoder(TandemVideoEncoder* encoder);

}  // namespace engine
