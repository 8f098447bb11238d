// Feeds arbitrary bytes to the save file reader. Besides the sanitizers' own checks: a read error
// must point inside the input, and whatever loads must write back to a stream that loads as the
// same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/core/GameDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LoadResult result = GameDataCodec::decode(std::span(data, size));
    if (result.status() == LoadResult::Status::ReadError && result.errorOffset() > size) {
        std::abort();
    }
    if (result.hasRecord()) {
        const LoadResult again = GameDataCodec::decode(GameDataCodec::encode(result.record()));
        if (!again.hasRecord() || !(again.record() == result.record())) {
            std::abort();
        }
    }
    return 0;
}
