#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/GameObject.h"

namespace engine {

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh_)
        .field("materials", &MeshRenderer::materials_)
        .field("materialsFromParent", &MeshRenderer::materialsFromParent_)
        .field("tint", &MeshRenderer::tint_)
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

const std::vector<MaterialRef>& MeshRenderer::drawnMaterials() const {
    const MeshRenderer* source = this;
    while (source->materialsFromParent_) {
        const Transform* parent = source->transform().parent();
        const MeshRenderer* above = nullptr;
        for (; parent != nullptr && above == nullptr; parent = parent->parent()) {
            above = parent->gameObject()->getComponent<MeshRenderer>();
        }
        if (above == nullptr) {
            break;
        }
        source = above;
    }
    return source->materials_;
}

}  // namespace engine
