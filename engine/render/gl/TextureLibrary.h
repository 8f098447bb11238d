#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/gl/Texture.h"

namespace engine {

// Pictures by resource path, read from PNG files of a content subfolder ("sprites" for the
// interface, "textures" for materials) on first use and kept for the renderer's life.
class TextureLibrary {
public:
    // Null, reported once in the log with the file's name, when the picture cannot be read.
    const Texture* get(const std::string& folder, const std::string& path);

private:
    std::map<std::string, std::unique_ptr<Texture>> textures_;
};

}  // namespace engine
