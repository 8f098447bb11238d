/*
 * Turns a resource path into a texture and remembers the outcome, good or bad, under that path.
 * Only a path that passes the resource check reaches libpng.
 */
#include "engine/render/gl/TextureLibrary.h"

#include <vector>

#include <png.h>

#include "engine/platform/Log.h"
#include "engine/platform/ResourcePath.h"

namespace engine {

const Texture* TextureLibrary::get(const std::string& path) {
    const auto found = textures_.find(path);
    if (found != textures_.end()) {
        return found->second.get();
    }
    std::unique_ptr<Texture> texture;
    const std::string file = ResourcePath::file("images", path, ".png");
    const std::string problem = ResourcePath::problem(path);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (problem.empty() && png_image_begin_read_from_file(&image, file.c_str()) != 0) {
        // Asking for RGBA makes libpng convert grey, palette and opaque files, so the buffer is
        // width x height x 4 bytes: 64 x 32 gives 8192.
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0) {
            texture = std::make_unique<Texture>(static_cast<int>(image.width),
                                                static_cast<int>(image.height), pixels.data());
        }
    }
    png_image_free(&image);
    if (!texture) {
        Log::warning("picture \"" + path + "\" cannot be read from " + file +
                     (problem.empty() ? "" : " (" + problem + ")") + ": drawn in plain colour");
    }
    // A failure is stored as null too, so the lookup above finds it next time and the file is
    // neither reopened nor reported again.
    return textures_.emplace(path, std::move(texture)).first->second.get();
}

}  // namespace engine
