#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlyphAtlas.h"

namespace engine {

// Every atlas in use, keyed by face and size; owns the FreeType library.
class GlyphCache {
public:
    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    struct Face {
        std::string path;
        int index = 0;
    };

    // Null when the face cannot be opened (reported once per face in the log).
    GlyphAtlas* atlas(const std::string& path, int faceIndex, int pixelSize);
    // Bytes every atlas's pages take on the device.
    std::size_t bytes() const;
    // The faces asked, in order, for characters a label's own font lacks.
    const std::vector<Face>& fallbacks() const { return fallbacks_; }
    void setFallbacks(std::vector<Face> faces) { fallbacks_ = std::move(faces); }

private:
    void* library_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<GlyphAtlas>> atlases_;
    std::vector<Face> fallbacks_;
};

}  // namespace engine
