#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/soundgen/Score.h"

namespace soundgen {

// Plays a score on FluidSynth with a General MIDI sound font, into stereo samples that loop
// without a seam: what still rings after the last bar (releases, reverb) is added onto the
// start, where it sounds when the clip starts over. Every track comes out at the same loudness.
class ScoreRenderer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // Interleaved left/right samples, exactly as many frames as the score lasts; null with a
    // message when the sound font cannot be used.
    static std::optional<std::vector<float>> render(const Score& score,
                                                    const std::string& soundFont,
                                                    std::string& error);
    static long frames(const Score& score);
};

}  // namespace soundgen
