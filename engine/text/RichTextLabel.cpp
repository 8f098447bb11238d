#include "engine/text/RichTextLabel.h"

namespace engine {

void RichTextLabel::describe(TypeBuilder<RichTextLabel>& t) {
    describeLabel(t);
    t.field("fontAsset", &RichTextLabel::fontAsset_);
}

std::u32string RichTextLabel::missingGlyphs() const {
    const std::optional<std::u32string> text = codepoints();
    if (!text) {
        return U"\uFFFD";
    }
    return fontAsset_ ? fontAsset_->missingCharacters(*text) : *text;
}

}  // namespace engine
