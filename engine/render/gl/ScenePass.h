#pragma once

#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/gl/MergedMeshes.h"
#include "engine/render/gl/MeshLibrary.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/ShadowPass.h"
#include "engine/render/gl/TextureLibrary.h"

namespace engine {

class Camera;
class GameObject;
class Light;
class MeshRenderer;

// Draws the 3D scene through the main camera: every live mesh renderer with its materials'
// colours and textures, lit by the first directional light (the sun, whose shadows the shadow
// map gives), up to four point lights and the ambient light, fading into the fog colour with
// distance when fog is on; then every particle effect's particles as camera-facing discs. Copies
// of a shape with the same texture are drawn together, one instanced call per (shape, texture,
// casting a shadow or not), into the shadow map first and then into the picture; each pass draws
// only the copies whose box reaches into its view. Surfaces facing away are left out where a
// shape is closed and solid, and each batch is lit by the point lights that reach it alone (a
// software renderer pays for every light a surface is shaded with, even one that adds nothing).
// Parts that show when hidden are drawn once
// more after the solid surfaces, only where something else hides them, as a flat silhouette; the
// stencil buffer keeps a figure's own parts from showing through one another.
class ScenePass {
public:
    ScenePass(RenderStats& stats, TextureLibrary& textures, const Texture& disc,
              const Texture& white);
    ~ScenePass();

    // The camera's background colour, or black without a main camera.
    static Color background();
    void draw(int width, int height);

    // The projection of the main camera's view for a picture of this aspect ratio.
    static Matrix4x4 viewProjection(const Camera& camera, float aspect);
    // The world-space box around what the object's own renderer draws (empty without one).
    Bounds boundsOf(const GameObject& object);

private:
    static constexpr int kMaxPointLights = 4;

    // The copies one pass draws, on the GPU.
    struct Drawn {
        std::vector<float> instances;  // GpuMesh::kInstanceFloats each
        Bounds bounds;                 // around all of them
        GLuint buffer = 0;
        GLuint vao = 0;
    };
    struct Batch {
        std::vector<float> instances;  // every live copy, GpuMesh::kInstanceFloats each
        std::vector<Bounds> bounds;    // each copy's world-space box
        Drawn picture;
        Drawn shadow;
    };
    struct BatchKey {
        const GpuMesh* mesh;
        const Texture* texture;
        bool casts;        // drawn into the shadow map too
        bool translucent;  // drawn over the solid surfaces, leaving the depth as it was
        int figure;        // 1 and up: the silhouette it belongs to (figures_); 0: none
        bool receives;     // shadows fall on it
        bool mirrored;     // placed by a transform that turns it inside out (its faces wind
                           // the other way round)
        // Batches are drawn in key order: by the GL names of the shape and the texture, which
        // follow the order of their first use, never by where they lie in memory, so that two
        // runs draw alike (copies that meet at equal depth or blend show the same pixels).
        bool operator<(const BatchKey& other) const {
            return std::tuple(mesh->vertices, texture->id(), casts, translucent, figure, mirrored,
                              receives) < std::tuple(other.mesh->vertices, other.texture->id(),
                                                     other.casts, other.translucent, other.figure,
                                                     other.mirrored, other.receives);
        }
    };

    void collect();
    // Adds what every live static batch draws, building its meshes on first sight, and frees
    // the meshes of batches gone.
    void collectMerged();
    // Keeps the copies in view (the shadow map's or the picture's), nearest along forward first,
    // and uploads them.
    void cull(const Matrix4x4& viewProjection, const Vector3& forward, bool shadowPass);
    // The first live directional light of the lights in the scene.
    static const Light* findSun(const std::vector<Light*>& lights);
    // A point light as the scene shader takes it.
    struct PointLight {
        Vector3 position;
        float range;
        Color color;  // times the intensity
    };
    // Sets what every variant of the scene shader shares (the sun, the shadow map, the fog, the
    // view) and keeps the first point lights for drawBatches.
    void setLights(const std::vector<Light*>& lights, const Light* sun, bool shadowed);
    // Puts the variant of the scene shader for the point lights that reach this box, for
    // surfaces that take shadows or not, and for the scene's fog, in use, with those lights.
    void useLitFor(const Bounds& bounds, bool receivesShadows);
    enum class Batches { Shadow, Solid, Translucent };
    void drawBatches(Batches which);
    // Whether back faces may be left out of a batch: a closed shape that hides its own inside
    // (solid, without a picture that may have see-through texels).
    bool hidesItsBackFaces(const BatchKey& key, Batches which) const;
    // The figure number of a renderer's parts: one per silhouette colour, 0 for none.
    int figureOf(const MeshRenderer& renderer);
    // Whether the framebuffer drawn into keeps a stencil, which the silhouettes need.
    static bool hasStencil();
    // The hidden parts of every figure, after the solid surfaces.
    void drawSilhouettes();
    void drawParticles(const Camera& camera);

    RenderStats& stats_;
    TextureLibrary& textures_;
    const Texture& disc_;
    const Texture& white_;
    MeshLibrary meshes_;
    // The scene shader without fog, then with it; within each, for surfaces without shadows, then
    // with them; within each, with 0 to kMaxPointLights point lights: at
    // (fog * 2 + receivesShadows) * (kMaxPointLights + 1) + lights.
    std::array<std::unique_ptr<ShaderProgram>, 4 * (kMaxPointLights + 1)> lit_;
    ShaderProgram billboard_;
    ShaderProgram silhouette_;
    ShadowPass shadows_;
    Bounds casters_;
    std::map<BatchKey, Batch> batches_;
    std::map<unsigned, std::unique_ptr<MergedMeshes>> merged_;  // by the batch's serial
    std::vector<Color> figures_;           // this frame's silhouette colours, figure n at n - 1
    std::vector<PointLight> pointLights_;  // this frame's, at most kMaxPointLights
    GLuint particleVao_ = 0;
    GLuint particleVbo_ = 0;
    Matrix4x4 viewProjection_;
    Vector3 cameraPosition_;
};

}  // namespace engine
