/*
 * Creates two-dimensional GL textures, uploads texels to them and binds them for drawing. The
 * format chosen at construction is kept, because later partial updates must describe their data
 * the same way and the byte count depends on it. Construction and updates bind to whichever
 * texture unit is active and leave the texture bound there.
 */
#include "engine/render/gl/Texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

GLenum pixelFormat(Texture::Format format) {
    return format == Texture::Format::Coverage ? GL_RED : GL_RGBA;
}

}  // namespace

Texture::Texture(int width, int height, const std::uint8_t* rgba, bool smooth)
    : Texture(width, height, rgba, Format::Rgba, smooth) {}

Texture::Texture(int width, int height, const std::uint8_t* texels, Format format, bool smooth)
    : width_(width), height_(height), format_(format) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed. With GL's default alignment of 4, a coverage row 5 texels wide
    // would be read as if it took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = format == Format::Coverage ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, pixelFormat(format),
                 GL_UNSIGNED_BYTE, texels);
    if (format == Format::Coverage) {
        // Sampled as (1, 1, 1, coverage), exactly as a white RGBA texel with that alpha.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    // No mipmaps are uploaded, so the minifying filter must be one that needs none; GL's default
    // would leave the texture incomplete.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Keeps linear filtering at a border from blending in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::unique_ptr<Texture> Texture::disc(int size) {
    // Every texel starts as opaque white and only alpha is rewritten, so filtering across the rim
    // brings in no dark colour.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size) * 4, 255);
    const float scale = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel centres mapped to -1..1: with size 4, x = 0 gives -0.75.
            const float dx = (static_cast<float>(x) + 0.5f) / scale * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / scale * 2.0f - 1.0f;
            // Distance inside the rim, measured in texels and clamped, gives a ramp one texel
            // wide. At size 64 a distance of 0.99 gives 0.01 * 32 = 0.32, stored as alpha 81.
            const float edge =
                std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * scale * 0.5f, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y * size + x) * 4 + 3] =
                static_cast<std::uint8_t>(edge * 255.0f);
        }
    }
    return std::make_unique<Texture>(size, size, pixels.data());
}

Texture::~Texture() {
    glDeleteTextures(1, &id_);
}

void Texture::update(int x, int y, int width, int height, const std::uint8_t* texels,
                     int rowLength) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, pixelFormat(format_), GL_UNSIGNED_BYTE,
                    texels);
    // Row length is context state that the constructor does not set, so a leftover value would
    // misread the next full upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

std::size_t Texture::bytes() const {
    const std::size_t texelBytes = format_ == Format::Coverage ? 1 : 4;
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * texelBytes;
}

void Texture::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace engine
