// Feeds arbitrary text to soundgen's note file reader. Besides the sanitizers' own checks: a fault
// names the file, and a track that reads stays within the length a track may have, with every
// note inside it and every key a MIDI key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/soundgen/ScoreParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<soundgen::Score> score =
        soundgen::ScoreParser::parse(text, "fuzz.notes", error);
    if (!score) {
        if (error.rfind("fuzz.notes", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    if (score->seconds() > soundgen::ScoreParser::kMaxSeconds) {
        std::abort();
    }
    for (const soundgen::Score::Part& part : score->parts) {
        for (const soundgen::Score::Note& note : part.notes) {
            if (note.start < 0 || note.length <= 0 || note.start >= score->ticks ||
                note.keys.size() > soundgen::ScoreParser::kMaxChordKeys) {
                std::abort();
            }
            for (const int key : note.keys) {
                if (key < 0 || key > 127) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}
