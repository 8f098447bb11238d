#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/gl/Gl.h"

namespace engine {

// An RGBA texture owned by the renderer. Interface pictures, material pictures and glyph atlases
// share this one format, so a single shader draws them all and batches only break on a switch.
class Texture {
public:
    Texture(int width, int height, const std::uint8_t* rgba, bool smooth = true);
    // A white disc with a soft edge on a clear ground: particles and the joystick.
    static std::unique_ptr<Texture> disc(int size);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a rectangle of texels (rows from the top down).
    void update(int x, int y, int width, int height, const std::uint8_t* rgba);
    void bind(int unit = 0) const;
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_;
    int height_;
};

}  // namespace engine
