#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Label.h"

namespace engine {

// A rich text label: draws its text with a font asset (the form generated from a font).
class RichTextLabel : public Label {
    ENGINE_COMPONENT(RichTextLabel);

public:
    const FontAssetRef& fontAsset() const { return fontAsset_; }
    void setFontAsset(FontAssetRef asset) { fontAsset_ = std::move(asset); }

    std::u32string missingGlyphs() const override;

private:
    FontAssetRef fontAsset_;
};

}  // namespace engine
