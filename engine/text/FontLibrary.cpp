/*
 * Turns the game's font names into loaded fonts and font assets through one table that lives as
 * long as the program. A lookup by name passes through current(), which fills the table from the
 * content folder's file, then entryNamed(), and loads or generates what the entry still lacks. The
 * table shares ownership of what it hands out, so later calls return the same object. The nameOf()
 * overloads go the other way, comparing addresses in the table as it stands.
 */
#include "engine/text/FontLibrary.h"

#include <map>
#include <optional>

#include "engine/platform/JsonText.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

struct FontEntry {
    std::string name;
    std::string family;
    std::string style;
    FontRef font;        // loaded on first use
    FontAssetRef asset;  // generated on first use
};

struct Library {
    std::string loadedFrom;  // the file the entries were read from; empty before the first read
    std::string readError;
    std::vector<FontEntry> entries;
};

Library& library() {
    static Library instance;
    return instance;
}

// Returns an empty text on success, else the reason. On a bad entry the ones before it are already
// in entries, so current() clears them.
std::string readEntries(const std::string& path, std::vector<FontEntry>& entries) {
    std::string error;
    // Ordered, so names() lists the fonts in the file's order.
    const std::optional<nlohmann::ordered_json> read =
        JsonText::readFile<nlohmann::ordered_json>(path, error);
    if (!read) {
        return error;
    }
    const nlohmann::ordered_json& document = *read;
    // The document is const, where operator[] must not be given a missing key, so contains() has
    // to come first.
    if (!document.is_object() || !document.contains("fonts") || !document["fonts"].is_object()) {
        return path + ": expects {\"fonts\": {NAME: {\"family\": ..., \"style\": ...}}}";
    }
    for (const auto& [name, spec] : document["fonts"].items()) {
        if (!spec.is_object() || !spec.contains("family") || !spec["family"].is_string() ||
            (spec.contains("style") && !spec["style"].is_string())) {
            return path + ": font \"" + name +
                   "\" expects a \"family\" text and an optional \"style\" text";
        }
        entries.push_back(
            {name, spec["family"].get<std::string>(),
             spec.contains("style") ? spec["style"].get<std::string>() : std::string{}, nullptr,
             nullptr});
    }
    return {};
}

// The entries of the current content folder's file, read again when the folder changed.
Library& current() {
    Library& lib = library();
    const std::string path = FontLibrary::filePath();
    if (lib.loadedFrom != path) {
        lib = Library{};
        // Set before the outcome is known: a file that failed is not read again on each lookup,
        // and its error stays until clear() or another path.
        lib.loadedFrom = path;
        lib.readError = readEntries(path, lib.entries);
        if (!lib.readError.empty()) {
            lib.entries.clear();
        }
    }
    return lib;
}

// The pointer leads into the entries vector, so it holds only until the table is reloaded or
// cleared.
FontEntry* entryNamed(std::string_view name, std::string& error) {
    Library& lib = current();
    if (!lib.readError.empty()) {
        error = lib.readError;
        return nullptr;
    }
    for (FontEntry& entry : lib.entries) {
        if (entry.name == name) {
            return &entry;
        }
    }
    error = lib.loadedFrom + " lists no font named \"" + std::string(name) + "\"";
    return nullptr;
}

}  // namespace

std::string FontLibrary::filePath() {
    return Platform::contentPath() + "/fonts/fonts.json";
}

FontRef FontLibrary::font(std::string_view name, std::string& error) {
    FontEntry* entry = entryNamed(name, error);
    if (entry == nullptr) {
        return nullptr;
    }
    if (!entry->font) {
        std::string why;
        entry->font = Font::loadFamily(entry->family, entry->style, why);
        // A failed load leaves the entry's font null, so the next request tries again.
        if (!entry->font) {
            error = "font \"" + entry->name + "\" of " + library().loadedFrom + ": " + why;
            return nullptr;
        }
    }
    return entry->font;
}

FontAssetRef FontLibrary::fontAsset(std::string_view name, std::string& error) {
    FontRef source = font(name, error);
    if (!source) {
        return nullptr;
    }
    // Not checked for null: font() has just found this name, and the content path must not change
    // between the two lookups.
    FontEntry* entry = entryNamed(name, error);
    if (!entry->asset) {
        entry->asset = FontAsset::createFrom(std::move(source));
    }
    return entry->asset;
}

std::vector<std::string> FontLibrary::names(std::string& error) {
    Library& lib = current();
    error = lib.readError;
    std::vector<std::string> found;
    for (const FontEntry& entry : lib.entries) {
        found.push_back(entry.name);
    }
    return found;
}

std::string FontLibrary::nameOf(const Font& font) {
    // Uses library() rather than current(), so asking for a name neither reads the file nor drops
    // fonts. Entries not yet loaded hold null and match nothing.
    for (const FontEntry& entry : library().entries) {
        if (entry.font.get() == &font) {
            return entry.name;
        }
    }
    return {};
}

std::string FontLibrary::nameOf(const FontAsset& asset) {
    for (const FontEntry& entry : library().entries) {
        if (entry.asset.get() == &asset) {
            return entry.name;
        }
    }
    return {};
}

// Drops the table's shares only; a font still held elsewhere lives on, but nameOf() no longer
// finds it.
void FontLibrary::clear() {
    library() = Library{};
}

}  // namespace engine
