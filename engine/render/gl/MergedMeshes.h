#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/gl/GpuMesh.h"
#include "engine/render/gl/MeshLibrary.h"
#include "engine/render/gl/Texture.h"
#include "engine/render/gl/TextureLibrary.h"

namespace engine {

class StaticBatch;

// The meshes a static batch draws: its renderers' parts in world space, one mesh per look
// (picture, colour, glow, shadow flags) and chunk, each drawn as a single copy. A triangle that
// lies inside one of the solid, opaque boxes among them (or on its surface, facing into it) is
// left out: nothing can see it, and the box throws its shadow where it would.
class MergedMeshes {
public:
    struct Piece {
        std::unique_ptr<GpuMesh> mesh;
        const Texture* texture;  // null: none
        Color color;
        Color emission;
        bool casts;
        bool receives;
    };

    MergedMeshes(const StaticBatch& batch, MeshLibrary& meshes, TextureLibrary& textures);

    const std::vector<Piece>& pieces() const { return pieces_; }

private:
    std::vector<Piece> pieces_;
};

}  // namespace engine
