#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <iterator>

namespace engine {

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh_)
        .field("materials", &MeshRenderer::materials_)
        .field("castShadows", &MeshRenderer::castShadows_)
        .field("receiveShadows", &MeshRenderer::receiveShadows_);
}

bool MeshRenderer::isBuiltInMesh() const {
    return std::find(std::begin(kBuiltInMeshes), std::end(kBuiltInMeshes), mesh_) !=
           std::end(kBuiltInMeshes);
}

void MeshRenderer::setMaterial(MaterialRef material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

}  // namespace engine
