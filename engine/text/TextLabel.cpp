/*
 * Decodes the plain label's text before asking its font what is missing; without a font, the whole
 * text is returned.
 */
#include "engine/text/TextLabel.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

void TextLabel::describe(TypeBuilder<TextLabel>& t) {
    describeLabel(t);
    ENGINE_FIELD(t, font_);
}

std::u32string TextLabel::missingGlyphs() const {
    const std::optional<std::u32string> text = codepoints();
    if (!text) {
        return U"\uFFFD";
    }
    return font_ ? font_->missingGlyphs(*text) : *text;
}

}  // namespace engine
