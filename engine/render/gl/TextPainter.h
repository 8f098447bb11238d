#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/gl/GlyphCache.h"
#include "engine/render/gl/QuadBatch.h"

namespace engine {

class Font;

enum class TextAlign { Left, Center };

// Lays out UTF-8 text in a pixel rectangle and adds its glyphs to a quad batch: lines break at
// line feeds and, to fit the width, after spaces or between any two CJK characters; the block is
// centred vertically. A character the font lacks comes from the first fallback face that has it
// (never a box for a missing glyph). In rich text, "<color=#rrggbb>" ... "</color>" tints what it
// encloses and other tags are skipped, never shown.
class TextPainter {
public:
    TextPainter(GlyphCache& glyphs, QuadBatch& batch) : glyphs_(glyphs), batch_(batch) {}

    // Returns the number of glyphs drawn with ink.
    int draw(std::string_view text, const Font& font, float pixelSize, const PixelRect& rect,
             const Color& color, TextAlign align, bool richText);
    // The same with a font file directly (the overlay's font).
    int draw(std::string_view text, const std::string& fontPath, int faceIndex, float pixelSize,
             const PixelRect& rect, const Color& color, TextAlign align, bool richText);

private:
    // The glyph of c from the label's face, or from the first fallback face that has it.
    const GlyphAtlas::Glyph& shape(char32_t c, GlyphAtlas& primary, int size);

    GlyphCache& glyphs_;
    QuadBatch& batch_;
};

}  // namespace engine
