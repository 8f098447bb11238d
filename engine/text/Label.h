#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Utf8.h"

namespace engine {

// What both kinds of text label share: the text, its colour and size. TextLabel draws with a
// font, RichTextLabel with a font asset; localisation and font switching reach either through
// this base.
class Label : public Behaviour {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }

    // The code points of the text that the label's font cannot draw: all of them without a font,
    // and U+FFFD for text that is not well-formed UTF-8.
    virtual std::u32string missingGlyphs() const = 0;

protected:
    // The text as code points; nothing when it is not well-formed UTF-8.
    std::optional<std::u32string> codepoints() const { return Utf8::decode(text_); }

    template <class T>
    static void describeLabel(TypeBuilder<T>& t) {
        t.field("text", &T::text_).field("color", &T::color_).field("fontSize", &T::fontSize_);
    }

private:
    std::string text_;
    Color color_ = Color::black();
    float fontSize_ = 36.0f;
};

}  // namespace engine
