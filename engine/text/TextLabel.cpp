#include "engine/text/TextLabel.h"

namespace engine {

void TextLabel::describe(TypeBuilder<TextLabel>& t) {
    describeLabel(t);
    t.field("font", &TextLabel::font_);
}

std::u32string TextLabel::missingGlyphs() const {
    const std::optional<std::u32string> text = codepoints();
    if (!text) {
        return U"\uFFFD";
    }
    return font_ ? font_->missingGlyphs(*text) : *text;
}

}  // namespace engine
