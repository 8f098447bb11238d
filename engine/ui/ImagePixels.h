#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A picture made at run time for an interface image (a video's frame): RGBA, rows from the top
// down. Shared and never changed once made, so a frame can pass from the thread that decodes it
// to the renderer without a copy.
struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace engine
