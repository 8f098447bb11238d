/*
 * Hands out one atlas per combination of font file, face index and pixel size, opening it on first
 * request and keeping it until the cache is destroyed.
 */
#include "engine/render/gl/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/platform/Log.h"

namespace engine {

GlyphCache::GlyphCache() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::error("FreeType cannot start: text is not drawn");
    }
    library_ = library;
}

GlyphCache::~GlyphCache() {
    // The atlases release their faces through the library, so they must go before it is shut down.
    atlases_.clear();
    if (library_ != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(library_));
    }
}

GlyphAtlas* GlyphCache::atlas(const std::string& path, int faceIndex, int pixelSize) {
    const std::string key =
        path + "#" + std::to_string(faceIndex) + "@" + std::to_string(pixelSize);
    const auto found = atlases_.find(key);
    if (found != atlases_.end()) {
        return found->second.get();
    }
    std::unique_ptr<GlyphAtlas> atlas;
    if (library_ != nullptr) {
        std::string error;
        atlas = GlyphAtlas::open(library_, path, faceIndex, pixelSize, error);
        if (!atlas) {
            Log::error(error);
        }
    }
    // A failed open is stored as null, so later requests with the same key return null without
    // touching the file or logging again.
    return atlases_.emplace(key, std::move(atlas)).first->second.get();
}

std::size_t GlyphCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [key, atlas] : atlases_) {
        if (atlas) {
            total += atlas->bytes();
        }
    }
    return total;
}

}  // namespace engine
