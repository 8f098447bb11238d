#include "engine/video/VideoCodecApi.h"
#include "engine/video/codec/VpxDecoder.h"

// The reader module's only export: the table of its functions. It reads clips only; writing
// them is the codec module's.
extern "C" __attribute__((visibility("default"))) const TandemVideoCodecApi* tandemVideoCodec() {
    static const TandemVideoCodecApi api = {
        kTandemVideoCodecVersion,
        engine::vpxReadHeader,
        engine::vpxOpenDecoder,
        engine::vpxDecodeFrame,
        engine::vpxConvertFrame,
        engine::vpxRewind,
        engine::vpxCloseDecoder,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &api;
}
