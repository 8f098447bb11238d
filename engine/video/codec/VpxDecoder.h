#pragma once

#include "engine/video/VideoCodecApi.h"

namespace engine {

// Reading VP9 clips in WebM files, the reader module's functions (VideoCodecApi.h): the file is
// parsed whole when opened (the game's clips are a few hundred kilobytes) and its frames decoded
// one at a time.
int vpxReadHeader(const char* file, TandemVideoInfo* info, char* why, int whySize);
TandemVideoDecoder* vpxOpenDecoder(const char* file, TandemVideoInfo* info, char* why, int whySize);
TandemVideoStatus vpxDecodeFrame(TandemVideoDecoder* decoder, double* time, char* why, int whySize);
int vpxConvertFrame(TandemVideoDecoder* decoder, uint8_t* rgba);
int vpxRewind(TandemVideoDecoder* decoder, char* why, int whySize);
void vpxCloseDecoder(TandemVideoDecoder* decoder);

}  // namespace engine
