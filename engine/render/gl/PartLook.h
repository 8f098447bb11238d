#pragma once

#include "engine/math/Color.h"
#include "engine/render/gl/MeshLibrary.h"

namespace engine {

class MeshRenderer;
class Texture;
class TextureLibrary;

// How a part of a renderer's mesh is drawn: its material's texture, colour (tinted by the
// renderer) and emission. The part's material index falls back to the renderer's last material.
struct PartLook {
    const Texture* texture = nullptr;
    Color color;
    Color emission;

    static PartLook of(const MeshRenderer& renderer, const MeshLibrary::Part& part,
                       TextureLibrary& textures);
};

}  // namespace engine
