#pragma once

// The plain C interface between the engine and its video codec module (FFmpeg's decoding and
// encoding), which is a shared module of its own so that only a program reading or writing a
// clip maps FFmpeg's libraries. Texts written into why are a reason only: callers name the file.

#include <stdint.h>

extern "C" {

enum { kTandemVideoCodecVersion = 1 };
// Room for a reason: callers pass why buffers of this size.
enum { kTandemVideoWhySize = 512 };

struct TandemVideoInfo {
    int width;
    int height;
    double length;         // from the header, in seconds
    double frameDuration;  // seconds
};

// What decoding the next frame came to.
enum TandemVideoStatus {
    kTandemVideoFrame = 0,      // a frame is ready: its time is set, convert it
    kTandemVideoEnd = 1,        // every frame has been handed out
    kTandemVideoReadFault = 2,  // the file cannot be read on
    kTandemVideoDamaged = 3,    // the data read cannot be decoded
};

struct TandemVideoDecoder;
struct TandemVideoEncoder;

struct TandemVideoCodecApi {
    int version;
    // A clip's length and picture size from its header: 0, or -1 with why.
    int (*readHeader)(const char* file, TandemVideoInfo* info, char* why, int whySize);

    // Null with why when the file cannot be opened or holds no video that can be decoded.
    TandemVideoDecoder* (*openDecoder)(const char* file, TandemVideoInfo* info, char* why,
                                       int whySize);
    // Decodes up to the next frame; its time (seconds from the clip's start) is negative when
    // the file gives none.
    TandemVideoStatus (*decodeFrame)(TandemVideoDecoder* decoder, double* time, char* why,
                                     int whySize);
    // The frame ready as RGBA rows from the top down, width * height * 4 bytes: 0, or -1.
    int (*convertFrame)(TandemVideoDecoder* decoder, uint8_t* rgba);
    // Back to the clip's start: 0, or -1 with why.
    int (*rewind)(TandemVideoDecoder* decoder, char* why, int whySize);
    void (*closeDecoder)(TandemVideoDecoder* decoder);

    // A VP9/WebM encoder writing into file; null with why.
    TandemVideoEncoder* (*openEncoder)(const char* file, int width, int height, int framesPerSecond,
                                       int quality, char* why, int whySize);
    // Encodes a frame (RGBA rows from the top down) shown at frame number index: 0, or -1.
    int (*encodeFrame)(TandemVideoEncoder* encoder, const uint8_t* rgba, int64_t index, char* why,
                       int whySize);
    // Writes the frames held back and the file's end, and closes the file: 0, or -1 with why.
    int (*finishEncoder)(TandemVideoEncoder* encoder, char* why, int whySize);
    void (*closeEncoder)(TandemVideoEncoder* encoder);
};

// The one symbol the module exports.
typedef const TandemVideoCodecApi* (*TandemVideoCodecEntry)(void);
#define TANDEM_VIDEO_CODEC_ENTRY "tandemVideoCodec"
}
