/*
 * Packs the glyphs of a face into a square texture, left to right in rows called shelves. glyph()
 * answers from a map and calls rasterise() on a miss, which writes the coverage into pixels_, a
 * copy in main memory, and widens the range of changed rows. Nothing reaches the texture until
 * upload() sends those rows, so it has to run after the glyphs are requested and before they are
 * drawn.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

std::unique_ptr<GlyphAtlas> GlyphAtlas::open(void* library, const std::string& path, int faceIndex,
                                             int pixelSize, std::string& error) {
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library), path.c_str(), faceIndex, &face) != 0) {
        error = "cannot open font file " + path;
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        // No atlas exists yet to own the face, so it is closed here; after the constructor runs,
        // the destructor does it.
        FT_Done_Face(face);
        error =
            "font file " + path + " cannot be drawn at " + std::to_string(pixelSize) + " pixels";
        return nullptr;
    }
    return std::unique_ptr<GlyphAtlas>(new GlyphAtlas(face, pixelSize));
}

GlyphAtlas::GlyphAtlas(FT_FaceRec_* face, int pixelSize)
    : face_(face), pixels_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
    // Texels are white; only the alpha holds the glyphs' coverage.
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
    }
    texture_ = std::make_unique<Texture>(kSize, kSize, pixels_.data());
    // FreeType gives these metrics in 64ths of a pixel: 1216 means 19 pixels. The line height is
    // never less than the requested pixel size.
    const FT_Size_Metrics& m = face_->size->metrics;
    ascender_ = static_cast<float>(m.ascender) / 64.0f;
    descender_ = static_cast<float>(m.descender) / 64.0f;
    lineHeight_ = std::max(static_cast<float>(m.height) / 64.0f, static_cast<float>(pixelSize));
}

GlyphAtlas::~GlyphAtlas() {
    FT_Done_Face(face_);
}

// Characters the face lacks are stored too, so each is looked up in the face once. The reference
// stays valid as the map grows, because unordered_map does not move its elements.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t codepoint) {
    const auto found = glyphs_.find(codepoint);
    if (found != glyphs_.end()) {
        return found->second;
    }
    return glyphs_.emplace(codepoint, rasterise(codepoint)).first->second;
}

GlyphAtlas::Glyph GlyphAtlas::rasterise(char32_t codepoint) {
    Glyph result;
    const FT_UInt index = FT_Get_Char_Index(face_, codepoint);
    // Index 0 is FreeType's answer for a character the face does not have. The result then keeps
    // present false.
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER) != 0) {
        return result;
    }
    const FT_GlyphSlot slot = face_->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    result.present = true;
    result.advance = static_cast<float>(slot->advance.x) / 64.0f;
    result.width = static_cast<int>(bitmap.width);
    result.height = static_cast<int>(bitmap.rows);
    result.bearingX = slot->bitmap_left;
    result.bearingY = slot->bitmap_top;
    // A blank glyph such as a space keeps its advance but takes no room in the atlas.
    if (result.width == 0 || result.height == 0) {
        return result;
    }
    // Starts a new shelf when the glyph and its one-texel gap do not fit: at penX_ 2030 a width of
    // 20 needs 2051, more than 2048. With penY_ 1 and a shelf 30 high, the next shelf starts at
    // 32.
    if (penX_ + result.width + 1 > kSize) {
        penX_ = 1;
        penY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (penY_ + result.height + 1 > kSize) {
        if (!fullReported_) {
            Log::warning(std::string("glyph atlas of ") + face_->family_name +
                         " is full; later glyphs are left out");
            fullReported_ = true;
        }
        // The glyph has no picture but stays present with its advance, so the text around it keeps
        // its spacing.
        result.width = result.height = 0;
        return result;
    }
    for (int y = 0; y < result.height; ++y) {
        for (int x = 0; x < result.width; ++x) {
            // Bitmap rows lie pitch bytes apart, which can be more than the width. Only the fourth
            // byte of each texel is written.
            const std::uint8_t coverage = bitmap.buffer[y * bitmap.pitch + x];
            pixels_[(static_cast<std::size_t>(penY_ + y) * kSize +
                     static_cast<std::size_t>(penX_ + x)) *
                        4 +
                    3] = coverage;
        }
    }
    const float size = static_cast<float>(kSize);
    result.uv = {static_cast<float>(penX_) / size, static_cast<float>(penY_) / size,
                 static_cast<float>(penX_ + result.width) / size,
                 static_cast<float>(penY_ + result.height) / size};
    penX_ += result.width + 1;
    shelfHeight_ = std::max(shelfHeight_, result.height);
    dirtyTop_ = std::min(dirtyTop_, penY_);
    dirtyBottom_ = std::max(dirtyBottom_, penY_ + result.height);
    return result;
}

void GlyphAtlas::upload() {
    // Only the rows that gained glyphs go to the texture.
    if (dirtyTop_ < dirtyBottom_) {
        texture_->update(0, dirtyTop_, kSize, dirtyBottom_ - dirtyTop_,
                         pixels_.data() + static_cast<std::size_t>(dirtyTop_) * kSize * 4);
        // Top at kSize and bottom at 0 mean no changed rows, and let the next glyph's min and max
        // set the range.
        dirtyTop_ = kSize;
        dirtyBottom_ = 0;
    }
}

}  // namespace engine
