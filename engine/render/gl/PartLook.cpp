/*
 * Settles the texture, colour and emission of one part, for the scene's batches and the merged
 * meshes alike.
 */
#include "engine/render/gl/PartLook.h"

#include <algorithm>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/TextureLibrary.h"

namespace engine {

PartLook PartLook::of(const MeshRenderer& renderer, const MeshLibrary::Part& part,
                      TextureLibrary& textures) {
    const std::vector<MaterialRef>& materials = renderer.drawnMaterials();
    const Material* material = nullptr;
    if (!materials.empty()) {
        // With 3 materials, index 5 gives the last, 2. The list must not be empty here, or size()
        // - 1 would wrap round; a null entry is treated like no material.
        material = materials[std::min<std::size_t>(static_cast<std::size_t>(part.material),
                                                   materials.size() - 1)]
                       .get();
    }
    PartLook look;
    look.texture = material != nullptr && !material->texture().empty()
                       ? textures.get(material->texture())
                       : nullptr;
    // Without a material the base is white, so the tint alone shows.
    look.color = (material != nullptr ? material->color() : Color::white()) * renderer.tint();
    look.emission = material != nullptr ? material->emission() : Color::black();
    return look;
}

}  // namespace engine
