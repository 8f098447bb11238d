/*
 * Decodes the rich label's text before asking its font asset what is missing; without an asset,
 * the whole text counts as missing.
 */
#include "engine/text/RichTextLabel.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

void RichTextLabel::describe(TypeBuilder<RichTextLabel>& t) {
    describeLabel(t);
    ENGINE_FIELD(t, fontAsset_);
}

std::u32string RichTextLabel::missingGlyphs() const {
    const std::optional<std::u32string> text = codepoints();
    if (!text) {
        return U"\uFFFD";
    }
    return fontAsset_ ? fontAsset_->missingCharacters(*text) : *text;
}

}  // namespace engine
