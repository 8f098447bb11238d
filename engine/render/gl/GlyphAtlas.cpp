/*
 * Rasterises characters with FreeType and packs their bitmaps onto texture pages in rows, the
 * shelves. A lookup tries the glyph map first; on a miss rasterise() loads the bitmap, reserve()
 * finds room for it, opening a page if needed, and the pen then moves past it. The pen and shelf
 * height describe the last page alone, so earlier pages are not filled further.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// A page holds some sixty glyphs of its pixel size, and never less than 256 texels a side.
int pageSizeFor(int pixelSize) {
    // Doubles until eight glyphs fit side by side: 40 pixels needs 320 and gets 512, while 300
    // needs 2400 and stops at the 2048 cap.
    int size = 256;
    while (size < pixelSize * 8 && size < GlyphAtlas::kMaxPageSize) {
        size *= 2;
    }
    return size;
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::open(void* library, const std::string& path, int faceIndex,
                                             int pixelSize, std::string& error) {
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library), path.c_str(), faceIndex, &face) != 0) {
        error = "cannot open font file " + path;
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        // No atlas exists yet to own the face, so this path must release it itself.
        FT_Done_Face(face);
        error =
            "font file " + path + " cannot be drawn at " + std::to_string(pixelSize) + " pixels";
        return nullptr;
    }
    return std::unique_ptr<GlyphAtlas>(new GlyphAtlas(face, pixelSize));
}

GlyphAtlas::GlyphAtlas(FT_FaceRec_* face, int pixelSize)
    : face_(face), pageSize_(pageSizeFor(pixelSize)) {
    // FreeType gives these metrics in 1/64 pixel: 1216 means 19 pixels.
    const FT_Size_Metrics& m = face_->size->metrics;
    ascender_ = static_cast<float>(m.ascender) / 64.0f;
    descender_ = static_cast<float>(m.descender) / 64.0f;
    lineHeight_ = std::max(static_cast<float>(m.height) / 64.0f, static_cast<float>(pixelSize));
}

GlyphAtlas::~GlyphAtlas() {
    FT_Done_Face(face_);
}

std::size_t GlyphAtlas::bytes() const {
    std::size_t total = 0;
    for (const auto& page : pages_) {
        total += page->bytes();
    }
    return total;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t codepoint) {
    const auto found = glyphs_.find(codepoint);
    if (found != glyphs_.end()) {
        return found->second;
    }
    // A character the face lacks is stored too, so it is not looked up in the font again.
    // References into the map stay valid as more glyphs are added.
    return glyphs_.emplace(codepoint, rasterise(codepoint)).first->second;
}

void GlyphAtlas::openPage() {
    // Cleared to no coverage, so the one-texel gutter around each glyph filters to nothing.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(pageSize_) * pageSize_, 0);
    pages_.push_back(std::make_unique<Texture>(pageSize_, pageSize_, clear.data(),
                                               Texture::Format::Coverage, true));
    penX_ = 1;
    penY_ = 1;
    shelfHeight_ = 0;
}

bool GlyphAtlas::reserve(int width, int height) {
    if (width + 2 > pageSize_ || height + 2 > pageSize_) {
        return false;
    }
    if (pages_.empty()) {
        openPage();
    }
    // The shelf changes before the height check because that moves penY_. On a 256 page, a pen at
    // 240 and a width of 20 need 261, so the glyph starts a new shelf.
    if (penX_ + width + 1 > pageSize_) {
        penX_ = 1;
        penY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (penY_ + height + 1 > pageSize_) {
        openPage();
    }
    return true;
}

GlyphAtlas::Glyph GlyphAtlas::rasterise(char32_t codepoint) {
    Glyph result;
    const FT_UInt index = FT_Get_Char_Index(face_, codepoint);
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
    // A space has no bitmap but keeps its advance, and takes no room on a page.
    if (result.width == 0 || result.height == 0) {
        return result;
    }
    if (!reserve(result.width, result.height)) {
        if (!tooLargeReported_) {
            Log::warning(std::string("glyphs of ") + face_->family_name + " at this size are " +
                         "larger than a glyph page; they are left out");
            tooLargeReported_ = true;
        }
        result.width = result.height = 0;
        return result;
    }
    Texture& page = *pages_.back();
    // The upload and the texture coordinates both use the pen's place, so the pen may move only
    // after them.
    page.update(penX_, penY_, result.width, result.height, bitmap.buffer, bitmap.pitch);
    result.page = &page;
    const float size = static_cast<float>(pageSize_);
    result.uv = {static_cast<float>(penX_) / size, static_cast<float>(penY_) / size,
                 static_cast<float>(penX_ + result.width) / size,
                 static_cast<float>(penY_ + result.height) / size};
    penX_ += result.width + 1;
    shelfHeight_ = std::max(shelfHeight_, result.height);
    return result;
}

}  // namespace engine
