/*
 * Finds installed fonts through Fontconfig and reads their names, metrics and glyph coverage
 * through FreeType. loadFamily resolves a family and style to a file and face index, then hands
 * over to loadFile, which opens the face and selects its Unicode map before building the Font. The
 * glyph queries rely on that selection, since they look characters up by code point. Failures
 * return null and put a message in error, which is left untouched on success.
 */
#include "engine/text/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {

namespace {

// The FreeType library instance. Every face keeps it alive, so faces held by long-lived caches
// can still be released at exit whatever order statics go in.
class FreeTypeLibrary {
public:
    // A failed start is remembered, not thrown; loadFile checks ok() before it uses the handle.
    FreeTypeLibrary() { ok_ = FT_Init_FreeType(&library_) == 0; }
    ~FreeTypeLibrary() {
        if (ok_) {
            FT_Done_FreeType(library_);
        }
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    bool ok() const { return ok_; }
    FT_Library get() const { return library_; }

    static std::shared_ptr<FreeTypeLibrary> shared() {
        // This static holds one reference and each Face holds another, so FT_Done_FreeType runs
        // only when the last of them lets go.
        static const std::shared_ptr<FreeTypeLibrary> instance =
            std::make_shared<FreeTypeLibrary>();
        return instance;
    }

private:
    FT_Library library_ = nullptr;
    bool ok_ = false;
};

// The font configuration, read once and released at exit.
class FontConfiguration {
public:
    // The result is null when the configuration cannot be loaded, so users of get() must check it,
    // as findFontFile does.
    FontConfiguration() : config_(FcInitLoadConfigAndFonts()) {}
    ~FontConfiguration() {
        if (config_ != nullptr) {
            FcConfigDestroy(config_);
        }
    }
    FontConfiguration(const FontConfiguration&) = delete;
    FontConfiguration& operator=(const FontConfiguration&) = delete;

    FcConfig* get() const { return config_; }

    static FontConfiguration& instance() {
        static FontConfiguration configuration;
        return configuration;
    }

private:
    FcConfig* config_;
};

bool isControl(char32_t c) {
    // Covers 0x00 to 0x1F, 0x7F, and 0x80 to 0x9F. A line feed (0x0A) is a control character,
    // while the space (0x20) and the no-break space (0xA0) are not.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts to unsigned char are needed because std::tolower is undefined for negative values
    // other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Whether one of the pattern's values of this property (fonts list several names) equals want.
bool patternHasName(FcPattern* pattern, const char* property, const std::string& want) {
    FcChar8* value = nullptr;
    // The index walks through the property's values until Fontconfig reports no further match. The
    // returned string belongs to the pattern and must not be freed here.
    for (int i = 0; FcPatternGetString(pattern, property, i, &value) == FcResultMatch; ++i) {
        if (equalIgnoringCase(reinterpret_cast<const char*>(value), want)) {
            return true;
        }
    }
    return false;
}

struct FontFile {
    std::string path;
    int index = 0;
};

// Fontconfig always answers with its best match, which may be any other face; only a face that
// carries the family (and style) asked for counts.
std::optional<FontFile> findFontFile(const std::string& family, const std::string& style,
                                     std::string& error) {
    FcConfig* config = FontConfiguration::instance().get();
    if (config == nullptr) {
        error = "the font configuration could not be read";
        return std::nullopt;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty()) {
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    }
    // Fontconfig needs both substitutions before FcFontMatch: the first applies the
    // configuration's rules, the second fills in properties still unset. The rules may add other
    // families to the pattern, so the match is checked below against the names originally asked
    // for.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::optional<FontFile> found;
    // Used only in messages: family Foo with style Bold reads as "Foo" Bold, and without a style
    // as "Foo".
    const std::string wanted = style.empty() ? "\"" + family + "\"" : "\"" + family + "\" " + style;
    // The null test must come first, since the later branches read from match.
    if (match == nullptr || !patternHasName(match, FC_FAMILY, family)) {
        error = "no installed font of family " + wanted;
    } else if (!style.empty() && !patternHasName(match, FC_STYLE, style)) {
        error = "the installed family \"" + family + "\" has no style " + style;
    } else {
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetString(match, FC_FILE, 0, &file);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (file == nullptr) {
            error = "the font configuration names no file for " + wanted;
        } else {
            // The path is copied into a std::string here because file points into match, which is
            // destroyed below.
            found = FontFile{reinterpret_cast<const char*>(file), index};
        }
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    return found;
}

}  // namespace

// Owns an open FreeType face together with a share of the library. The destructor body closes the
// face before the library member is released, an order that matters because FT_Done_FreeType also
// destroys every face still open.
struct Font::Face {
    std::shared_ptr<FreeTypeLibrary> library;
    FT_Face face = nullptr;

    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {
    const FT_Face f = face_->face;
    // FreeType may leave either name null, and building a std::string from null is undefined, so a
    // missing name becomes empty.
    familyName_ = f->family_name != nullptr ? f->family_name : "";
    styleName_ = f->style_name != nullptr ? f->style_name : "";
    // FreeType keeps the face number in the low 16 bits and a variable font's named instance above
    // them. An index of 0x20001 is therefore stored as face 1.
    faceIndex_ = static_cast<int>(f->face_index & 0xFFFF);
    metrics_ = {f->units_per_EM, f->ascender, f->descender, f->height};
}

Font::~Font() = default;

std::shared_ptr<const Font> Font::loadFamily(const std::string& family, const std::string& style,
                                             std::string& error) {
    const std::optional<FontFile> file = findFontFile(family, style, error);
    if (!file) {
        return nullptr;
    }
    return loadFile(file->path, file->index, error);
}

std::shared_ptr<const Font> Font::loadFile(const std::string& path, int faceIndex,
                                           std::string& error) {
    auto face = std::make_unique<Face>();
    face->library = FreeTypeLibrary::shared();
    if (!face->library->ok()) {
        error = "the font engine could not start";
        return nullptr;
    }
    if (FT_New_Face(face->library->get(), path.c_str(), faceIndex, &face->face) != 0) {
        // Keeps ~Face from closing a face that was never opened.
        face->face = nullptr;
        error = "cannot load face " + std::to_string(faceIndex) + " of the font file " + path;
        return nullptr;
    }
    // Without a Unicode map, code points could not be looked up. On this early return the
    // unique_ptr closes the face that was just opened.
    if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0) {
        error = "the font file " + path + " has no Unicode character map";
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot call it. The pointer stays non-const
    // until the path is set, then is returned as const.
    std::shared_ptr<Font> font(new Font(std::move(face)));
    font->filePath_ = path;
    return font;
}

bool Font::hasGlyph(char32_t codepoint) const {
    // FreeType returns glyph index 0 for a character the font does not map.
    return FT_Get_Char_Index(face_->face, codepoint) != 0;
}

std::u32string Font::missingGlyphs(std::u32string_view text) const {
    std::u32string missing;
    for (const char32_t c : text) {
        // Searching the result removes duplicates and keeps the order of first use: if x and y are
        // missing, "xaxy" gives "xy".
        if (!isControl(c) && !hasGlyph(c) && missing.find(c) == std::u32string::npos) {
            missing.push_back(c);
        }
    }
    return missing;
}

int Font::advance(char32_t codepoint) const {
    const FT_UInt glyph = FT_Get_Char_Index(face_->face, codepoint);
    FT_Fixed advance = 0;
    // FT_LOAD_NO_SCALE gives the advance in font units, so no pixel size has to be set on the
    // face. To get pixels, multiply by the size and divide by unitsPerEm: 1024 units of a
    // 2048-unit em at 16 pixels is 8 pixels.
    if (glyph == 0 || FT_Get_Advance(face_->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) {
        return 0;
    }
    return static_cast<int>(advance);
}

}  // namespace engine
