#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/core/GameData.h"
#include "game/core/LoadResult.h"
#include "game/core/save/NrbfWriter.h"

// GameData as a binary object stream: the record sequence the standard writer emits for it, and
// a strict reading of any stream that encodes the same object graph.
class GameDataCodec {
public:
    // The lists are written as the standard list holds them after one append per entry: storage
    // of 4 at the first append, doubling when full, the modification count equal to the entries.
    static std::vector<std::uint8_t> encode(
        const GameData& record, nrbf::StringSharing sharing = nrbf::StringSharing::ShareEqual);
    // A record, no record (the root is no GameData of the game's library), or a read error.
    static LoadResult decode(std::span<const std::uint8_t> bytes);
};
