/*
 * Turns a UTF-8 label into coloured glyph quads. The text is decoded, its tags are resolved into
 * one colour per character, the characters are broken into lines by their advances, and each line
 * is walked along a pen position that adds quads to the batch. Measuring and drawing pick glyphs
 * through the same lookup, so a character taken from a fallback face has the same width in both.
 * The styled characters and the string given to the line breaker run in parallel, so a line's
 * indices are good for either.
 */
#include "engine/render/gl/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct StyledChar {
    char32_t c;
    Color color;
};

// "#rrggbb" or "#rrggbbaa", or one of a few colour names, as rich text gives them.
std::optional<Color> parseColor(const std::u32string& value) {
    static const std::pair<const char32_t*, Color> kNamed[] = {
        {U"white", Color::white()}, {U"black", Color::black()},
        {U"red", Color::red()},     {U"green", Color::green()},
        {U"blue", Color::blue()},   {U"yellow", Color{1.0f, 0.92f, 0.016f}},
    };
    // Names match exactly, case included; whatever is not a name must be in the hex form below.
    for (const auto& [name, color] : kNamed) {
        if (value == name) {
            return color;
        }
    }
    // Both accepted lengths are odd, so the loop below finds a second digit for every pair it
    // starts.
    if ((value.size() != 7 && value.size() != 9) || value[0] != U'#') {
        return std::nullopt;
    }
    // Alpha stays 1 when only six digits are given.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1; i < value.size(); i += 2) {
        int byte = 0;
        for (const char32_t digit : {value[i], value[i + 1]}) {
            const int v = digit >= U'0' && digit <= U'9'   ? static_cast<int>(digit - U'0')
                          : digit >= U'a' && digit <= U'f' ? static_cast<int>(digit - U'a') + 10
                          : digit >= U'A' && digit <= U'F' ? static_cast<int>(digit - U'A') + 10
                                                           : -1;
            if (v < 0) {
                return std::nullopt;
            }
            byte = byte * 16 + v;
        }
        // i runs over 1, 3, 5, 7 and so fills channels 0 to 3. In "#ff8000" the pair at i = 3 is
        // "80": 8 * 16 + 0 = 128, which makes green about 0.502.
        channels[(i - 1) / 2] = static_cast<float>(byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// The characters to draw with their colours. Rich text's "<color=...>" ... "</color>" tint what
// they enclose (over the label's alpha); other tags ("<b>", "<size=...>") are layout this
// renderer does not do, and are skipped rather than shown.
std::vector<StyledChar> styleText(const std::u32string& text, const Color& base, bool richText) {
    std::vector<StyledChar> out;
    // A stack of tints with the label's colour at the bottom. That entry is never popped, so
    // back() is always valid.
    std::vector<Color> colors{base};
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '<' with no '>' after it is ordinary text and is drawn.
        const std::size_t close =
            richText && text[i] == U'<' ? text.find(U'>', i) : std::u32string::npos;
        if (close == std::u32string::npos) {
            out.push_back({text[i], colors.back()});
            continue;
        }
        const std::u32string tag = text.substr(i + 1, close - i - 1);
        if (tag.rfind(U"color=", 0) == 0) {
            std::u32string value = tag.substr(6);
            if (value.size() >= 2 && value.front() == U'"' && value.back() == U'"') {
                value = value.substr(1, value.size() - 2);
            }
            // An unreadable value still pushes an entry, so its closing tag removes that entry and
            // not an enclosing tint.
            Color color = parseColor(value).value_or(colors.back());
            // A tint of alpha 0.5 on a label of alpha 0.5 is drawn at 0.25, so fading the label
            // fades its tinted parts too.
            color.a *= base.a;
            colors.push_back(color);
        } else if (tag == U"/color" && colors.size() > 1) {
            colors.pop_back();
        }
        // Moves to the '>'; the loop's own step then goes past it.
        i = close;
    }
    return out;
}

}  // namespace

// Only the font's file path and face index are used; the overload below does the work.
int TextPainter::draw(std::string_view text, const Font& font, float pixelSize,
                      const PixelRect& rect, const Color& color, TextAlign align, bool richText) {
    return draw(text, font.filePath(), font.faceIndex(), pixelSize, rect, color, align, richText);
}

const GlyphAtlas::Glyph& TextPainter::shape(char32_t c, GlyphAtlas& primary, int size) {
    const GlyphAtlas::Glyph& own = primary.glyph(c);
    // Control characters such as line feeds are not looked up in the fallback faces.
    if (own.present || c < 0x20) {
        return own;
    }
    // A character the label's font lacks is drawn in the first fallback face that has it.
    for (const GlyphCache::Face& face : glyphs_.fallbacks()) {
        GlyphAtlas* other = glyphs_.atlas(face.path, face.index, size);
        // The primary atlas may be among the fallbacks, and it has already failed to supply the
        // character.
        if (other != nullptr && other != &primary) {
            if (const GlyphAtlas::Glyph& glyph = other->glyph(c); glyph.present) {
                return glyph;
            }
        }
    }
    // No face has it: the caller gets the primary's entry, with present false, and still advances
    // by it.
    return own;
}

int TextPainter::draw(std::string_view text, const std::string& fontPath, int faceIndex,
                      float pixelSize, const PixelRect& rect, const Color& color, TextAlign align,
                      bool richText) {
    const std::optional<std::u32string> decoded = Utf8::decode(text);
    // Atlases are asked for in whole pixel sizes: 13.6 becomes 14, and 0.2 is raised to 1.
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
    GlyphAtlas* atlas = glyphs_.atlas(fontPath, faceIndex, size);
    // A label alpha of zero hides tinted text as well, since tints are multiplied by it.
    if (!decoded || atlas == nullptr || color.a <= 0.0f) {
        return 0;
    }
    const std::vector<StyledChar> styled = styleText(*decoded, color, richText);
    // One character per styled entry, tags already gone, so that they take no width and line
    // indices fit styled.
    std::u32string shown;
    for (const StyledChar& s : styled) {
        shown += s.c;
    }
    const std::vector<LineBreaker::Line> lines = LineBreaker::lines(
        shown, [&](char32_t c) { return shape(c, *atlas, size).advance; }, rect.width);
    const float lineHeight = atlas->lineHeight();
    // y grows upwards here. In a rectangle at y 0 of height 100, two lines of 20 make a block of
    // 40 with its top at 70; an ascender of 15 puts the baselines at 55 and 35. A block taller
    // than the rectangle overflows equally above and below.
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The first baseline sits one ascender below the top of the centred block.
    float baseline = rect.y + (rect.height + blockHeight) * 0.5f - atlas->ascender();
    int inked = 0;
    for (const LineBreaker::Line& line : lines) {
        float pen = align == TextAlign::Center ? rect.x + (rect.width - line.width) * 0.5f : rect.x;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const GlyphAtlas::Glyph& glyph = shape(styled[i].c, *atlas, size);
            // Glyphs without ink, such as a space, add no quad but still move the pen.
            if (glyph.width > 0 && glyph.height > 0) {
                // Only the quad's position is rounded to whole pixels; the pen keeps its fraction
                // so that errors do not add up. Advances of 7.4 from 0 place quads at 0, 7 and 15.
                // A glyph with bearingY 10 and height 13 starts 3 pixels below the baseline.
                const PixelRect quad{
                    std::round(pen) + static_cast<float>(glyph.bearingX),
                    std::round(baseline) + static_cast<float>(glyph.bearingY - glyph.height),
                    static_cast<float>(glyph.width), static_cast<float>(glyph.height)};
                batch_.add(quad, styled[i].color, glyph.page, glyph.uv);
                ++inked;
            }
            pen += glyph.advance;
        }
        baseline -= lineHeight;
    }
    return inked;
}

}  // namespace engine
