// Feeds arbitrary bytes to the save file reader. Besides the sanitizers' own checks: a read error
// must point inside the input, whatever loads must print as JSON (its strings are well-formed
// UTF-8) and write back to a stream that loads as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "game/core/GameDataCodec.h"
#include "game/core/GameDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const game::LoadResult result = game::GameDataCodec::decode(std::span(data, size));
    if (result.status() == game::LoadResult::Status::ReadError && result.errorOffset() > size) {
        std::abort();
    }
    if (result.hasRecord()) {
        // Throws, and so fails the run, on a string that is not well-formed UTF-8.
        const std::string json = game::GameDataJson::toJson(result.record()).dump();
        const game::LoadResult again =
            game::GameDataCodec::decode(game::GameDataCodec::encode(result.record()));
        if (!again.hasRecord() || !(again.record() == result.record())) {
            std::abort();
        }
    }
    return 0;
}
