/*
 * Registers the fields of MeshRenderer, checks mesh names and finds the materials to draw with. A
 * mesh name is tested against the built-in shapes first, and only then as a model file.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <iterator>

#include "engine/platform/FileSystem.h"
#include "engine/platform/ResourcePath.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace engine {

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    // meshProblem goes along as the check for this field; setMesh() does not call it.
    ENGINE_FIELD(t, mesh_, &MeshRenderer::meshProblem);
    ENGINE_FIELD(t, materials_);
    ENGINE_FIELD(t, materialsFromParent_);
    ENGINE_FIELD(t, tint_);
    ENGINE_FIELD(t, castShadows_);
    ENGINE_FIELD(t, receiveShadows_);
    ENGINE_FIELD(t, showWhenHidden_);
    ENGINE_FIELD(t, silhouetteColor_);
}

bool MeshRenderer::isBuiltIn(const std::string& mesh) {
    return std::find(std::begin(kBuiltInMeshes), std::end(kBuiltInMeshes), mesh) !=
           std::end(kBuiltInMeshes);
}

bool MeshRenderer::isBuiltInMesh() const {
    return isBuiltIn(mesh_);
}

std::string MeshRenderer::meshProblem(const std::string& mesh) {
    if (isBuiltIn(mesh)) {
        return {};
    }
    if (std::string problem = ResourcePath::problem(mesh); !problem.empty()) {
        return problem;
    }
    const std::string file = ResourcePath::file("models", mesh, ".json");
    if (!FileSystem::exists(file)) {
        return "names no mesh: \"" + mesh +
               "\" is neither a built-in shape (box, sphere, capsule, cylinder, cone, plane, "
               "pyramid, icosahedron) nor a model (no file " +
               file + ")";
    }
    return {};
}

// Touches the first slot only; materials of further parts stay as they are.
void MeshRenderer::setMaterial(MaterialRef material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

const std::vector<MaterialRef>& MeshRenderer::drawnMaterials() const {
    const MeshRenderer* source = this;
    // Climbs from renderer to renderer while each one defers to its parent. If a wing and its body
    // both defer and the root's renderer does not, the wing gets the root's list. Objects without
    // a renderer are skipped.
    while (source->materialsFromParent_) {
        const Transform* parent = source->transform().parent();
        const MeshRenderer* above = nullptr;
        for (; parent != nullptr && above == nullptr; parent = parent->parent()) {
            above = parent->gameObject()->getComponent<MeshRenderer>();
        }
        if (above == nullptr) {
            // With no renderer above, the last one reached supplies its own list.
            break;
        }
        source = above;
    }
    // This refers to the list inside the renderer found, which may belong to another object, so it
    // must not be kept beyond that renderer's life.
    return source->materials_;
}

}  // namespace engine
