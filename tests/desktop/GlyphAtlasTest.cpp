/*
 * Fills glyph atlases through a GlyphCache and checks page counts, memory use and where the glyphs
 * land. atlasOf finds a font by family and asks the cache for its atlas at one pixel size. placed
 * then turns a glyph's texture coordinates into whole texels, so that places can be compared
 * exactly. The cache owns GL textures, so it has to go before the window does.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/gl/GlyphCache.h"
#include "engine/text/Font.h"

#include "tests/desktop/DesktopFixture.h"

namespace engine::testing {
namespace {

struct PlacedGlyph {
    const Texture* page;
    int left, top, right, bottom;
};

// Scales texture coordinates from 0..1 to texels: on a 512-texel page, a u0 of 0.25 gives a left
// of 128.
PlacedGlyph placed(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& glyph) {
    const float size = static_cast<float>(atlas.pageSize());
    return {glyph.page, static_cast<int>(glyph.uv.u0 * size), static_cast<int>(glyph.uv.v0 * size),
            static_cast<int>(glyph.uv.u1 * size), static_cast<int>(glyph.uv.v1 * size)};
}

class GlyphAtlasTest : public DesktopFixture {
protected:
    // The pages go while the window's context is still current.
    void TearDown() override {
        cache.reset();
        DesktopFixture::TearDown();
    }

    GlyphAtlas& atlasOf(const std::string& family, int pixelSize) {
        std::string error;
        const std::shared_ptr<const Font> font = Font::loadFamily(family, "", error);
        EXPECT_NE(font, nullptr) << error;
        GlyphAtlas* atlas = cache->atlas(font->filePath(), font->faceIndex(), pixelSize);
        EXPECT_NE(atlas, nullptr);
        return *atlas;
    }

    std::unique_ptr<GlyphCache> cache = std::make_unique<GlyphCache>();
};

TEST_F(GlyphAtlasTest, AMenusLatinGlyphsTakeOneSmallPage) {
    GlyphAtlas& atlas = atlasOf("DejaVu Sans", 30);
    EXPECT_EQ(atlas.pageCount(), 0u) << "no page before the first glyph";
    // The range starts just after the space, which has no ink and so no width to check: 94
    // characters.
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        EXPECT_GT(atlas.glyph(c).width, 0) << static_cast<int>(c);
    }
    EXPECT_EQ(atlas.pageCount(), 1u);
    EXPECT_LE(cache->bytes(), 256u * 1024u);
}

TEST_F(GlyphAtlasTest, CjkGlyphsFillNewPagesAndKeepTheirPlaces) {
    GlyphAtlas& atlas = atlasOf("WenQuanYi Micro Hei", 40);
    std::vector<char32_t> characters;
    for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c) {
        characters.push_back(c);
    }
    std::vector<PlacedGlyph> first;
    for (const char32_t c : characters) {
        const GlyphAtlas::Glyph& glyph = atlas.glyph(c);
        ASSERT_GT(glyph.width, 0) << "left out: " << static_cast<int>(c);
        ASSERT_NE(glyph.page, nullptr);
        first.push_back(placed(atlas, glyph));
    }
    ASSERT_GT(atlas.pageCount(), 1u);
    // Six hundred glyphs, far more than a chapter shows, stay well inside the text budget.
    EXPECT_LE(cache->bytes(), 8u * 1024u * 1024u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Asking again must find the stored glyph. A second copy would show up as another page or
        // corner.
        const PlacedGlyph again = placed(atlas, atlas.glyph(characters[i]));
        EXPECT_EQ(again.page, first[i].page);
        EXPECT_EQ(again.left, first[i].left);
        EXPECT_EQ(again.top, first[i].top);
        for (std::size_t j = 0; j < i; ++j) {
            const PlacedGlyph& a = first[i];
            const PlacedGlyph& b = first[j];
            // Right and bottom are exclusive, so neighbours may touch: spans 10..20 and 20..30
            // share no texel because 20 < 20 is false.
            const bool overlap = a.page == b.page && a.left < b.right && b.left < a.right &&
                                 a.top < b.bottom && b.top < a.bottom;
            ASSERT_FALSE(overlap) << "glyphs " << i << " and " << j << " share texels";
        }
    }
}

}  // namespace
}  // namespace engine::testing
