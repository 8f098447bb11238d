#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/Texture.h"

struct FT_FaceRec_;

namespace engine {

// The glyphs of one font face at one pixel size, rasterised by FreeType on first use onto pages:
// coverage-only textures of a size fitted to the pixel size, a new page opened when the last is
// full. So an atlas takes memory for the glyphs it holds, not for the ones it might: a menu's
// few dozen Latin glyphs fill part of one small page, a Japanese chapter a few.
class GlyphAtlas {
public:
    // The largest page, for the largest pixel sizes.
    static constexpr int kMaxPageSize = 2048;

    struct Glyph {
        const Texture* page = nullptr;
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

    // A new glyph goes to its page at once, so it can be drawn in the same frame.
    const Glyph& glyph(char32_t codepoint);
    // Line metrics in pixels.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }
    int pageSize() const { return pageSize_; }
    std::size_t pageCount() const { return pages_.size(); }
    // Bytes the pages take on the device.
    std::size_t bytes() const;

private:
    GlyphAtlas(FT_FaceRec_* face, int pixelSize);
    Glyph rasterise(char32_t codepoint);
    // The place for a width x height bitmap, opening a new page when the last is full; false
    // when the glyph is larger than a page.
    bool reserve(int width, int height);
    void openPage();

    FT_FaceRec_* face_;
    int pageSize_;
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    float lineHeight_ = 0.0f;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<std::unique_ptr<Texture>> pages_;
    int penX_ = 1;
    int penY_ = 1;
    int shelfHeight_ = 0;
    bool tooLargeReported_ = false;
};

}  // namespace engine
