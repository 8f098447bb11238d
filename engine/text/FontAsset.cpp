/*
 * Wraps a loaded font in a shared, immutable asset named after its family and style.
 */
#include "engine/text/FontAsset.h"

#include <cassert>

namespace engine {

FontAsset::FontAsset(std::shared_ptr<const Font> font) : font_(std::move(font)) {
    // Reads font_, because the parameter has already been moved from.
    name_ = font_->familyName() + " " + font_->styleName() + " Asset";
}

std::shared_ptr<const FontAsset> FontAsset::createFrom(std::shared_ptr<const Font> font) {
    assert(font != nullptr && "a font asset is generated from a loaded font");
    return std::shared_ptr<const FontAsset>(new FontAsset(std::move(font)));
}

}  // namespace engine
