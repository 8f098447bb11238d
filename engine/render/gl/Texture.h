#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/render/gl/Gl.h"

namespace engine {

// A texture owned by the renderer. Interface pictures and material pictures are RGBA; glyph
// pages store only coverage, one byte a texel, and read as white with that coverage in alpha,
// so a single shader draws them all and batches only break on a switch.
class Texture {
public:
    enum class Format { Rgba, Coverage };

    Texture(int width, int height, const std::uint8_t* rgba, bool smooth = true);
    Texture(int width, int height, const std::uint8_t* texels, Format format, bool smooth);
    // A white disc with a soft edge on a clear ground: particles and the joystick.
    static std::unique_ptr<Texture> disc(int size);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a rectangle of texels (rows from the top down, rowLength texels apart; 0 means
    // width), in the texture's own format.
    void update(int x, int y, int width, int height, const std::uint8_t* texels, int rowLength = 0);
    void bind(int unit = 0) const;
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Bytes the texels take on the device.
    std::size_t bytes() const;

private:
    GLuint id_ = 0;
    int width_;
    int height_;
    Format format_;
};

}  // namespace engine
