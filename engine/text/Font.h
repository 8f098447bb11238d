#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A font face loaded from an installed font file. Its metrics and glyph coverage are the file's
// own, so a test can tell whether a text can be shown in it. Fonts are shared and immutable:
// labels and font assets hold them by shared pointer.
class Font {
public:
    // In font units (unitsPerEm to the em); descender is negative below the baseline.
    struct Metrics {
        int unitsPerEm = 0;
        int ascender = 0;
        int descender = 0;
        int lineHeight = 0;
    };

    // Finds the installed font of this family (and style, when not empty) through the system's
    // font configuration. A family that is not installed is an error, never a stand-in face.
    static std::shared_ptr<const Font> loadFamily(const std::string& family,
                                                  const std::string& style, std::string& error);
    // Loads face faceIndex of a font file (collections hold several faces).
    static std::shared_ptr<const Font> loadFile(const std::string& path, int faceIndex,
                                                std::string& error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& familyName() const { return familyName_; }
    const std::string& styleName() const { return styleName_; }
    const std::string& filePath() const { return filePath_; }
    int faceIndex() const { return faceIndex_; }
    const Metrics& metrics() const { return metrics_; }

    bool hasGlyph(char32_t codepoint) const;
    // The code points of text that this font cannot draw, each once, in order of first use.
    // Control characters (line breaks, tabs) are layout, not glyphs, and never count as missing.
    std::u32string missingGlyphs(std::u32string_view text) const;
    // Horizontal advance in font units; 0 for a glyph the font lacks.
    int advance(char32_t codepoint) const;

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);

    std::unique_ptr<Face> face_;
    std::string familyName_;
    std::string styleName_;
    std::string filePath_;
    int faceIndex_ = 0;
    Metrics metrics_;
};

}  // namespace engine
