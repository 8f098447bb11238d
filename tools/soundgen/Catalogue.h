#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// One clip the game names: its resource path under the audio folder ("Music/FlowerOfLife") and
// how to make it.
struct ClipRecipe {
    std::string path;
    std::function<Synth()> make;
};

// Every clip of the game: the chapter playlist's fifteen tracks, the rhythm challenge's tracks at
// their tempos, the menu music and the effect sounds.
std::vector<ClipRecipe> catalogue();

}  // namespace soundgen
