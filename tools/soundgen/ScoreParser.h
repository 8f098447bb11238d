#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tools/soundgen/Score.h"

namespace soundgen {

// Reads the game's note files (data/music/*.notes; data/music/README.md describes the format).
// A fault is reported as "FILE:LINE: what is wrong" and gives no score.
class ScoreParser {
public:
    // The most a track may hold, which also bounds what reading and rendering it take (a few
    // hundred megabytes of samples at most): five minutes of music, and chords of at most this
    // many keys.
    static constexpr int kMaxSeconds = 300;
    static constexpr std::size_t kMaxChordKeys = 16;

    static std::optional<Score> parse(std::string_view text, const std::string& fileName,
                                      std::string& error);
    static std::optional<Score> parseFile(const std::string& path, std::string& error);
};

}  // namespace soundgen
