#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// One effect sound the game names: its resource path under the audio folder ("Sfx/Coin") and
// how to make it.
struct ClipRecipe {
    std::string path;
    std::function<Synth()> make;
};

// Every effect sound of the game (the music is note data, played by ScoreRenderer).
std::vector<ClipRecipe> catalogue();

}  // namespace soundgen
