#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Label.h"

namespace engine {

// A plain text label: draws its text with a font.
class TextLabel : public Label {
    ENGINE_COMPONENT(TextLabel);

public:
    const FontRef& font() const { return font_; }
    void setFont(FontRef font) { font_ = std::move(font); }

    std::u32string missingGlyphs() const override;

private:
    FontRef font_;
};

}  // namespace engine
