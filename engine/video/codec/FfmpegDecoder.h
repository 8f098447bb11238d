/*
 * Calls on one decoder share its current picture: each successful decode is followed by at most
 * one conversion, which releases it.
 */
#pragma once

#include "engine/video/VideoCodecApi.h"

namespace engine {

// FFmpeg's side of reading clips, behind the module's C interface.
int ffmpegReadHeader(const char* file, TandemVideoInfo* info, char* why, int whySize);
TandemVideoDecoder* ffmpegOpenDecoder(const char* file, TandemVideoInfo* info, char* why,
                                      int whySize);
TandemVideoStatus ffmpegDecodeFrame(TandemVideoDecoder* decoder, double* time, char* why,
                                    int whySize);
// The buffer holds width * height * 4 bytes, with the size reported at opening.
int ffmpegConvertFrame(TandemVideoDecoder* decoder, uint8_t* rgba);
int ffmpegRewind(TandemVideoDecoder* decoder, char* why, int whySize);
void ffmpegCloseDecoder(TandemVideoDecoder* decoder);

}  // namespace engine
