#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// An RGBA picture with 8 bits per channel, rows from the top down (as image files store them).
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Reads the current framebuffer; GL hands rows over bottom-up, so they are flipped here.
    static PixelImage readFramebuffer(int width, int height);

    // A picture factor times smaller, each pixel the average of factor x factor pixels (weighted
    // by their cover, so a clear background does not darken the edges).
    PixelImage downsampled(int factor) const;
    // The picture laid over an opaque background colour: every pixel comes out opaque.
    PixelImage over(const Color& background) const;
    // The pixel at (x, y) counted from the top left.
    Color at(int x, int y) const;
    // Writes a PNG file without ever leaving half of one; returns why it could not.
    std::optional<std::string> writePng(const std::string& path) const;
};

}  // namespace engine
