#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/soundgen/Score.h"

namespace soundgen {

// Reads the game's note files (data/music/*.notes; data/music/README.md describes the format).
// A fault is reported as "FILE:LINE: what is wrong" and gives no score.
class ScoreParser {
public:
    static std::optional<Score> parse(std::string_view text, const std::string& fileName,
                                      std::string& error);
    static std::optional<Score> parseFile(const std::string& path, std::string& error);
};

}  // namespace soundgen
