#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Draws a mesh at its object's pose with one material per part. The mesh is a built-in shape
// ("box", "sphere", "capsule", "cylinder", "cone", "plane", "pyramid", "icosahedron") or the
// name of a composite model.
class MeshRenderer : public Behaviour {
    ENGINE_COMPONENT(MeshRenderer);

public:
    static constexpr const char* kBuiltInMeshes[] = {"box",  "sphere", "capsule", "cylinder",
                                                     "cone", "plane",  "pyramid", "icosahedron"};

    const std::string& mesh() const { return mesh_; }
    void setMesh(std::string mesh) { mesh_ = std::move(mesh); }
    bool isBuiltInMesh() const;
    static bool isBuiltIn(const std::string& mesh);
    // Why scene data cannot name this mesh, or an empty string.
    static std::string meshProblem(const std::string& mesh);

    // The first material, or null.
    MaterialRef material() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Replaces the first material (null leaves the renderer without one).
    void setMaterial(MaterialRef material);
    const std::vector<MaterialRef>& materials() const { return materials_; }
    void setMaterials(std::vector<MaterialRef> materials) { materials_ = std::move(materials); }
    // A part of a larger model may draw with the materials of the nearest renderer above it
    // ("materialsFromParent" in data), so that a material set there (a skin) dresses it too.
    bool materialsFromParent() const { return materialsFromParent_; }
    // The materials it draws with: its own, or those of the renderer above it.
    const std::vector<MaterialRef>& drawnMaterials() const;
    // Multiplies the colour of every material it draws with (a wing a shade darker than the body
    // whose skin it shares).
    const Color& tint() const { return tint_; }
    void setTint(const Color& tint) { tint_ = tint; }
    // Whether it throws a shadow in the sun (glows do not), and whether shadows fall on it (the sea
    // far below the islands takes none, so they do not float over dark pools).
    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool value) { castShadows_ = value; }
    bool receiveShadows() const { return receiveShadows_; }
    void setReceiveShadows(bool value) { receiveShadows_ = value; }
    // Whether the parts of it hidden behind something solid still show, as a flat shape in the
    // silhouette colour (its alpha says how strongly it covers what hides it), so a character
    // behind a tree or behind the other character can still be followed. Parts with the same
    // silhouette colour count as one figure and do not show through one another.
    bool showWhenHidden() const { return showWhenHidden_; }
    void setShowWhenHidden(bool value) { showWhenHidden_ = value; }
    const Color& silhouetteColor() const { return silhouetteColor_; }
    void setSilhouetteColor(const Color& color) { silhouetteColor_ = color; }

private:
    std::string mesh_ = "box";
    std::vector<MaterialRef> materials_;
    bool materialsFromParent_ = false;
    Color tint_ = Color::white();
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    bool showWhenHidden_ = false;
    Color silhouetteColor_{1.0f, 1.0f, 1.0f, 0.5f};
};

}  // namespace engine
