#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/core/GameData.h"
#include "game/core/LoadResult.h"
#include "game/core/save/NrbfWriter.h"

namespace game {

// GameData as a binary object stream: the record sequence the standard writer emits for it, and
// a strict reading of any stream that encodes the same object graph.
class GameDataCodec {
public:
    // What the reader accepts, and so what the writer may write: the game never saves a file it
    // would refuse at the next start. A save file is a few hundred bytes and a list a few dozen
    // entries; these bounds only keep damaged or hostile files from taking all memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
    static constexpr std::size_t kMaxListEntries = 1'000'000;

    // The lists are written as the standard list holds them after one append per entry: storage
    // of 4 at the first append, doubling when full, the modification count equal to the entries.
    // Throws std::length_error, naming the field, for a record beyond the limits above.
    static std::vector<std::uint8_t> encode(
        const GameData& record, nrbf::StringSharing sharing = nrbf::StringSharing::ShareEqual);
    // A record, no record (the root is a class of the game's library other than GameData, or no
    // class at all), or a read error (anything else, including a class no library of the save
    // format has). Strings with ill-formed UTF-8 read with U+FFFD in its place.
    static LoadResult decode(std::span<const std::uint8_t> bytes);
};

}  // namespace game
