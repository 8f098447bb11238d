/*
 * Gathers the decoding and encoding functions into one table, so a host needs to look up a single
 * symbol.
 */
#include "engine/video/VideoCodecApi.h"
#include "engine/video/codec/FfmpegDecoder.h"
#include "engine/video/codec/FfmpegEncoder.h"

// The module's only export: the table of its functions.
extern "C" __attribute__((visibility("default"))) const TandemVideoCodecApi* tandemVideoCodec() {
    // Entries are matched by position, so their order has to follow the struct's fields, version
    // first.
    static const TandemVideoCodecApi api = {
        kTandemVideoCodecVersion,    engine::ffmpegReadHeader,   engine::ffmpegOpenDecoder,
        engine::ffmpegDecodeFrame,   engine::ffmpegConvertFrame, engine::ffmpegRewind,
        engine::ffmpegCloseDecoder,  engine::ffmpegOpenEncoder,  engine::ffmpegEncodeFrame,
        engine::ffmpegFinishEncoder, engine::ffmpegCloseEncoder,
    };
    return &api;
}
