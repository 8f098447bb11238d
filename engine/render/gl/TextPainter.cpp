#include "engine/render/gl/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

std::u32string withoutTags(const std::u32string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'<') {
            const std::size_t close = text.find(U'>', i);
            if (close != std::u32string::npos) {
                i = close;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

struct Line {
    std::u32string text;
    float width = 0.0f;
};

std::vector<Line> breakLines(const std::u32string& text,
                             const std::function<float(char32_t)>& advanceOf, float maxWidth) {
    std::vector<Line> lines(1);
    std::size_t lastBreak =
        std::u32string::npos;  // index in the current line after which it may break
    for (const char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            lastBreak = std::u32string::npos;
            continue;
        }
        Line& line = lines.back();
        const float advance = advanceOf(c);
        if (line.width + advance > maxWidth && !line.text.empty() && c != U' ') {
            Line next;
            if (breaksAnywhere(c) || lastBreak == std::u32string::npos) {
                // Break before this character.
            } else {
                next.text = line.text.substr(lastBreak + 1);
                line.text.erase(lastBreak);
            }
            while (!line.text.empty() && line.text.back() == U' ') {
                line.text.pop_back();
            }
            line.width = 0.0f;
            for (const char32_t kept : line.text) {
                line.width += advanceOf(kept);
            }
            for (const char32_t moved : next.text) {
                next.width += advanceOf(moved);
            }
            lines.push_back(std::move(next));
            lastBreak = std::u32string::npos;
        }
        Line& current = lines.back();
        current.text.push_back(c);
        current.width += advance;
        if (c == U' ' || breaksAnywhere(c)) {
            lastBreak = current.text.size() - 1;
        }
    }
    return lines;
}

}  // namespace

int TextPainter::draw(std::string_view text, const Font& font, float pixelSize,
                      const PixelRect& rect, const Color& color, TextAlign align, bool richText) {
    return draw(text, font.filePath(), font.faceIndex(), pixelSize, rect, color, align, richText);
}

TextPainter::Shaped TextPainter::shape(char32_t c, GlyphAtlas& primary, int size) {
    const GlyphAtlas::Glyph& own = primary.glyph(c);
    if (own.present || c < 0x20) {
        return {&primary, &own};
    }
    // A character the label's font lacks is drawn in the first fallback face that has it.
    for (const GlyphCache::Face& face : glyphs_.fallbacks()) {
        GlyphAtlas* other = glyphs_.atlas(face.path, face.index, size);
        if (other != nullptr && other != &primary) {
            if (const GlyphAtlas::Glyph& glyph = other->glyph(c); glyph.present) {
                return {other, &glyph};
            }
        }
    }
    return {&primary, &own};
}

int TextPainter::draw(std::string_view text, const std::string& fontPath, int faceIndex,
                      float pixelSize, const PixelRect& rect, const Color& color, TextAlign align,
                      bool richText) {
    const std::optional<std::u32string> decoded = Utf8::decode(text);
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 512);
    GlyphAtlas* atlas = glyphs_.atlas(fontPath, faceIndex, size);
    if (!decoded || atlas == nullptr || color.a <= 0.0f) {
        return 0;
    }
    const std::vector<Line> lines = breakLines(
        richText ? withoutTags(*decoded) : *decoded,
        [&](char32_t c) { return shape(c, *atlas, size).glyph->advance; }, rect.width);
    const float lineHeight = atlas->lineHeight();
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The first baseline sits one ascender below the top of the centred block.
    float baseline = rect.y + (rect.height + blockHeight) * 0.5f - atlas->ascender();
    int inked = 0;
    for (const Line& line : lines) {
        float pen = align == TextAlign::Center ? rect.x + (rect.width - line.width) * 0.5f : rect.x;
        for (const char32_t c : line.text) {
            const auto [from, glyph] = shape(c, *atlas, size);
            if (glyph->width > 0 && glyph->height > 0) {
                const PixelRect quad{
                    std::round(pen) + static_cast<float>(glyph->bearingX),
                    std::round(baseline) + static_cast<float>(glyph->bearingY - glyph->height),
                    static_cast<float>(glyph->width), static_cast<float>(glyph->height)};
                batch_.add(quad, color, &from->texture(), glyph->uv);
                ++inked;
            }
            pen += glyph->advance;
        }
        baseline -= lineHeight;
    }
    // New glyphs reach their textures before any pending quad that uses them is drawn.
    glyphs_.uploadAll();
    return inked;
}

}  // namespace engine
