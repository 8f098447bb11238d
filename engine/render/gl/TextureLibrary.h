#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/gl/Texture.h"

namespace engine {

// Pictures by resource path: interface sprites ("Sprites/Play") and material textures
// ("Textures/Feathers") are PNG files in the content's images folder
// ("<content>/images/Sprites/Play.png"), read on first use and kept for the renderer's life.
class TextureLibrary {
public:
    // Null, reported once in the log with the file's name, when the picture cannot be read.
    const Texture* get(const std::string& path);

private:
    std::map<std::string, std::unique_ptr<Texture>> textures_;
};

}  // namespace engine
