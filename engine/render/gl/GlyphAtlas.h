#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/Texture.h"

struct FT_FaceRec_;

namespace engine {

// The glyphs of one font face at one pixel size, rasterised by FreeType on first use into one
// texture (white with the coverage in alpha, so text draws through the interface shader).
class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    struct Glyph {
        UvRect uv;
        int width = 0;
        int height = 0;
        int bearingX = 0;  // pixels from the pen to the bitmap's left edge
        int bearingY = 0;  // pixels from the baseline up to the bitmap's top edge
        float advance = 0.0f;
        bool present = false;  // the face has this glyph
    };

    // Null, with the reason in error, if the face cannot be opened.
    static std::unique_ptr<GlyphAtlas> open(void* library, const std::string& path, int faceIndex,
                                            int pixelSize, std::string& error);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const Glyph& glyph(char32_t codepoint);
    // Line metrics in pixels.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }
    const Texture& texture() const { return *texture_; }
    // Uploads glyphs added since the last call; once per frame before drawing.
    void upload();

private:
    GlyphAtlas(FT_FaceRec_* face, int pixelSize);
    Glyph rasterise(char32_t codepoint);

    FT_FaceRec_* face_;
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    std::unique_ptr<Texture> texture_;
    int penX_ = 1;
    int penY_ = 1;
    int shelfHeight_ = 0;
    int dirtyTop_ = kSize;  // rows [dirtyTop_, dirtyBottom_) changed since the last upload
    int dirtyBottom_ = 0;
    bool fullReported_ = false;
};

}  // namespace engine
