#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/FieldCodec.h"
#include "engine/text/Font.h"
#include "engine/text/FontAsset.h"

namespace engine {

using FontRef = std::shared_ptr<const Font>;
using FontAssetRef = std::shared_ptr<const FontAsset>;

// The game's fonts by the game's own names. "<content>/fonts/fonts.json" maps each name to an
// installed family (and optionally a style):
//
//   {"fonts": {"Cookie": {"family": "DejaVu Sans", "style": "Book"}, ...}}
//
// so scenes name fonts as the game knows them and the installed faces can change in one place.
// Each font is loaded once; its font asset is generated once from it, on first use.
class FontLibrary {
public:
    static std::string filePath();

    // Null, with the reason in error, for a name the file does not list or a family not installed.
    static FontRef font(std::string_view name, std::string& error);
    static FontAssetRef fontAsset(std::string_view name, std::string& error);
    // The names the file lists, in the file's order; empty, with error set, if it cannot be read.
    static std::vector<std::string> names(std::string& error);
    // The game's name of a font or asset the library handed out; empty for any other.
    static std::string nameOf(const Font& font);
    static std::string nameOf(const FontAsset& asset);

    // Forgets every loaded font, so the next use reads the file of the current content folder.
    static void clear();
};

// A font in scene data: the game's font name, or null.
template <>
struct ResourceTraits<Font> {
    static constexpr const char* kExpects = "expects the name of a font, or null";
    static constexpr bool kNullable = true;
    static FontRef load(std::string_view name, std::string& error) {
        return FontLibrary::font(name, error);
    }
    static std::string pathOf(const Font& font) { return FontLibrary::nameOf(font); }
};

// A font asset in scene data: the game's font name it is generated from, or null.
template <>
struct ResourceTraits<FontAsset> {
    static constexpr const char* kExpects = "expects the name of a font, or null";
    static constexpr bool kNullable = true;
    static FontAssetRef load(std::string_view name, std::string& error) {
        return FontLibrary::fontAsset(name, error);
    }
    static std::string pathOf(const FontAsset& asset) { return FontLibrary::nameOf(asset); }
};

}  // namespace engine
