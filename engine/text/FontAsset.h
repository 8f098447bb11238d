#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/text/Font.h"

namespace engine {

// The form of a font that rich labels take. It is generated from a font, at run time or when the
// font library first hands it out, and draws with that font's glyphs (its atlas comes with glyph
// drawing). Shared and immutable, like the font it wraps.
class FontAsset {
public:
    static std::shared_ptr<const FontAsset> createFrom(std::shared_ptr<const Font> font);

    const std::string& name() const { return name_; }
    const Font& sourceFont() const { return *font_; }
    const std::shared_ptr<const Font>& sourceFontPtr() const { return font_; }

    bool hasCharacter(char32_t codepoint) const { return font_->hasGlyph(codepoint); }
    std::u32string missingCharacters(std::u32string_view text) const {
        return font_->missingGlyphs(text);
    }

private:
    explicit FontAsset(std::shared_ptr<const Font> font);

    std::shared_ptr<const Font> font_;
    std::string name_;
};

}  // namespace engine
