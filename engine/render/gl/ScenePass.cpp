/*
 * Draws the 3D scene through the main camera, gathering everything anew each frame. collect sorts
 * renderer parts and merged meshes into batches that share a mesh, picture and flags; cull copies
 * the instances in view, for the shadow map if there is a sun that casts one and then for the
 * picture, and drawBatches issues one instanced call per batch. The order in draw is binding:
 * casters before shadows, solid surfaces before the silhouettes that read their depth and stencil,
 * then translucent surfaces and particles, which blend over both. Batches outlive the frame to
 * keep their GPU buffers.
 */
#include "engine/render/gl/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/ViewVolume.h"
#include "engine/render/gl/PartLook.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Fog density for the whole scene: dense enough to soften the far edge of a chapter.
constexpr float kFogDensity = 0.02f;
// The shadow map's texture unit (pictures take unit 0), and how many of its texels a surface
// point moves out along its normal before it looks itself up.
constexpr int kShadowUnit = 1;
constexpr float kNormalOffsetTexels = 1.5f;
// The highest number an 8-bit stencil holds, 0 being kept for no figure.
constexpr std::size_t kMaxFigures = 255;

// Adds one instance of 24 floats: 16 for the matrix, 4 for the colour, then the shadow flag ahead
// of the three of the emission. The total must match GpuMesh::kInstanceFloats, by which cull and
// drawBatches step through the list.
void appendInstance(std::vector<float>& out, const Matrix4x4& model, const Color& color,
                    const Color& emission, bool receivesShadows) {
    out.insert(out.end(), model.data(), model.data() + 16);
    out.insert(out.end(), {color.r, color.g, color.b, color.a});
    out.insert(out.end(), {receivesShadows ? 1.0f : 0.0f, emission.r, emission.g, emission.b});
}

}  // namespace

ScenePass::ScenePass(RenderStats& stats, TextureLibrary& textures, const Texture& disc,
                     const Texture& white)
    : stats_(stats),
      textures_(textures),
      disc_(disc),
      white_(white),
      billboard_("particles"),
      silhouette_("silhouette"),
      shadows_(stats) {
    // The index packs three choices that useLitFor puts together again. With a limit of 4 point
    // lights, index 13 would give 13 % 5 = 3 lights, 13 / 5 % 2 = 0 for no shadows and 13 / 10 = 1
    // for fog.
    for (std::size_t i = 0; i < lit_.size(); ++i) {
        const std::size_t lights = i % (kMaxPointLights + 1);
        const std::size_t receives = i / (kMaxPointLights + 1) % 2;
        const std::size_t fog = i / (2 * (kMaxPointLights + 1));
        lit_[i] = std::make_unique<ShaderProgram>(
            "scene", "#define POINT_LIGHTS " + std::to_string(lights) +
                         "\n#define RECEIVES_SHADOWS " + std::to_string(receives) +
                         "\n#define FOG " + std::to_string(fog) + "\n");
    }
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    // The buffer has to be bound before the pointers are set, as each attribute records the buffer
    // bound at that moment. A vertex is 9 floats: position 3, picture coordinates 2, colour 4.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const auto stride = static_cast<GLsizei>(9 * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

ScenePass::~ScenePass() {
    for (auto& [key, batch] : batches_) {
        for (Drawn* drawn : {&batch.picture, &batch.shadow}) {
            glDeleteVertexArrays(1, &drawn->vao);
            glDeleteBuffers(1, &drawn->buffer);
        }
    }
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
}

Color ScenePass::background() {
    const Camera* camera = Camera::main();
    return camera != nullptr ? camera->backgroundColor() : Color::black();
}

Matrix4x4 ScenePass::viewProjection(const Camera& camera, float aspect) {
    const Transform& pose = camera.transform();
    // The pose is rebuilt with a scale of one, so a scaled camera object does not stretch the
    // picture.
    const Matrix4x4 view =
        Matrix4x4::trs(pose.position(), pose.rotation(), Vector3::one()).inverse();
    const float near = camera.nearClipPlane();
    const float far = camera.farClipPlane();
    // Camera space looks along +z (left-handed); clip depth runs from -1 at near to 1 at far.
    Matrix4x4 projection;
    if (camera.orthographic()) {
        const float size = camera.orthographicHalfHeight(aspect);
        projection(0, 0) = 1.0f / (size * aspect);
        projection(1, 1) = 1.0f / size;
        projection(2, 2) = 2.0f / (far - near);
        projection(2, 3) = -(far + near) / (far - near);
        projection(3, 3) = 1.0f;
    } else {
        // The field of view is the full vertical angle in degrees, so dividing by 360 gives half
        // of it in radians: 60 degrees give the tangent of 30 and an f of about 1.73.
        const float f = 1.0f / std::tan(camera.fieldOfView() * std::numbers::pi_v<float> / 360.0f);
        projection(0, 0) = f / aspect;
        projection(1, 1) = f;
        projection(2, 2) = (far + near) / (far - near);
        projection(2, 3) = -2.0f * far * near / (far - near);
        // Puts the depth into w for the perspective divide. With near 1 and far 3, a point at z =
        // 3 gets (2 * 3 - 3) / 3 = 1, the far end of clip depth.
        projection(3, 2) = 1.0f;
    }
    return projection * view;
}

void ScenePass::draw(int width, int height) {
    const Camera* camera = Camera::main();
    // A single shader that is not valid stops the whole scene pass, before any GL state is
    // touched.
    if (camera == nullptr || !billboard_.valid() || !silhouette_.valid() ||
        !std::all_of(lit_.begin(), lit_.end(), [](const auto& lit) { return lit->valid(); })) {
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    viewProjection_ = viewProjection(*camera, aspect);
    cameraPosition_ = camera->transform().position();
    glDisable(GL_CULL_FACE);
    // Has to come before the shadows, which are given the casters_ filled here.
    collect();
    const std::vector<Light*> lights = World::current().findAllComponents<Light>(false);
    const Light* sun = findSun(lights);
    // The callback culls by the sun's frustum, so that must be set by the time it runs. When no
    // shadow map is drawn, the false here reaches the shaders as a strength of 0.
    const bool shadowed =
        sun != nullptr && sun->shadows() &&
        shadows_.draw(*camera, aspect, sun->transform().forward(), casters_, [this, sun] {
            cull(shadows_.frustum().viewProjection, sun->transform().forward(), true);
            drawBatches(Batches::Shadow);
        });
    cull(viewProjection_, camera->transform().forward(), false);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    setLights(lights, sun, shadowed);
    const bool silhouettes = !figures_.empty() && hasStencil();
    if (silhouettes) {
        // Every solid surface leaves its figure's number (0 for none) where it is nearest.
        glEnable(GL_STENCIL_TEST);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    drawBatches(Batches::Solid);
    if (silhouettes) {
        // Needs the finished depth and stencil of the solid surfaces, and comes before the
        // translucent ones so that their glow lies over silhouettes too.
        drawSilhouettes();
        glDisable(GL_STENCIL_TEST);
    }
    // See-through surfaces (a beam's glow) blend over everything solid without hiding what
    // lies behind them from one another.
    glDepthMask(GL_FALSE);
    drawBatches(Batches::Translucent);
    glDepthMask(GL_TRUE);
    drawParticles(*camera);
    glDisable(GL_DEPTH_TEST);
}

void ScenePass::collect() {
    // Only the lists are emptied; the batches stay, with their vertex arrays and buffers, for the
    // next frame.
    for (auto& [key, batch] : batches_) {
        batch.instances.clear();
        batch.bounds.clear();
    }
    casters_ = Bounds{};
    figures_.clear();
    for (MeshRenderer* renderer : World::current().findAllComponents<MeshRenderer>(false)) {
        if (!renderer->isLive()) {
            continue;
        }
        const Matrix4x4 world = renderer->transform().localToWorldMatrix();
        const int figure = figureOf(*renderer);
        for (const MeshLibrary::Part& part : meshes_.parts(renderer->mesh())) {
            const auto [texture, color, emission] = PartLook::of(*renderer, part, textures_);
            const Matrix4x4 model = world * part.local;
            const bool casts = renderer->castShadows();
            const Bounds bounds = Bounds::transformed(part.mesh->bounds, model);
            if (casts) {
                casters_.add(bounds);
            }
            const bool translucent = color.a < 1.0f;
            const bool mirrored = model.determinant() < 0.0f;
            const bool receives = renderer->receiveShadows();
            // What cannot vary within one instanced call is part of the key. No picture counts as
            // the white one, a translucent part has no figure, and a negative determinant, such as
            // -1 for scale (-1, 1, 1), keeps mirrored copies apart because they wind the other
            // way.
            Batch& batch = batches_[{part.mesh, texture != nullptr ? texture : &white_, casts,
                                     translucent, translucent ? 0 : figure, receives, mirrored}];
            appendInstance(batch.instances, model, color, emission, renderer->receiveShadows());
            // Entry i here belongs to the i-th block of kInstanceFloats in instances; cull relies
            // on the two staying in step.
            batch.bounds.push_back(bounds);
        }
    }
    collectMerged();
}

void ScenePass::collectMerged() {
    std::set<unsigned> drawn;
    for (StaticBatch* merge : World::current().findAllComponents<StaticBatch>(false)) {
        if (!merge->isLive() || merge->renderers().empty()) {
            continue;
        }
        // Merging happens once per serial, so the looks and places of the renderers are those at
        // the moment of merging.
        std::unique_ptr<MergedMeshes>& meshes = merged_[merge->serial()];
        if (!meshes) {
            meshes = std::make_unique<MergedMeshes>(*merge, meshes_, textures_);
        }
        drawn.insert(merge->serial());
        for (const MergedMeshes::Piece& piece : meshes->pieces()) {
            const Bounds& bounds = piece.mesh->bounds;
            if (piece.casts) {
                casters_.add(bounds);
            }
            const bool translucent = piece.color.a < 1.0f;
            // The vertices are already in world space and wound alike, so the instance gets the
            // identity matrix and does not count as mirrored. Figure 0 leaves merged meshes
            // without silhouettes.
            Batch& batch =
                batches_[{piece.mesh.get(), piece.texture != nullptr ? piece.texture : &white_,
                          piece.casts, translucent, 0, piece.receives, false}];
            appendInstance(batch.instances, Matrix4x4::identity(), piece.color, piece.emission,
                           piece.receives);
            batch.bounds.push_back(bounds);
        }
    }
    // The meshes of batches gone or merged anew go, with what drew them.
    for (auto it = merged_.begin(); it != merged_.end();) {
        if (drawn.contains(it->first)) {
            ++it;
            continue;
        }
        for (const MergedMeshes::Piece& piece : it->second->pieces()) {
            // The keys hold the mesh's bare address, and a later mesh could be given the same one,
            // so its batches have to go before the mesh is freed below.
            for (auto batch = batches_.begin(); batch != batches_.end();) {
                if (batch->first.mesh != piece.mesh.get()) {
                    ++batch;
                    continue;
                }
                for (Drawn* gone : {&batch->second.picture, &batch->second.shadow}) {
                    glDeleteVertexArrays(1, &gone->vao);
                    glDeleteBuffers(1, &gone->buffer);
                }
                batch = batches_.erase(batch);
            }
        }
        it = merged_.erase(it);
    }
}

// Numbers figures from 1 by their silhouette colour: red, blue, red gives 1, 2, 1. Renderers of
// one colour therefore count as one figure, and none of them shows through another.
int ScenePass::figureOf(const MeshRenderer& renderer) {
    if (!renderer.showWhenHidden()) {
        return 0;
    }
    const auto found = std::find(figures_.begin(), figures_.end(), renderer.silhouetteColor());
    if (found != figures_.end()) {
        return static_cast<int>(found - figures_.begin()) + 1;
    }
    // The stencil holds 255 figures; more than that share the last one.
    if (figures_.size() < kMaxFigures) {
        figures_.push_back(renderer.silhouetteColor());
    }
    return static_cast<int>(figures_.size());
}

// Covers the object's own renderer, not its children's, and stays empty when that draws nothing. A
// renderer drawn through a static batch counts too, as long as its object is active.
Bounds ScenePass::boundsOf(const GameObject& object) {
    Bounds bounds;
    if (const MeshRenderer* renderer = object.getComponent<MeshRenderer>();
        renderer != nullptr && (renderer->isLive() || (object.activeInHierarchy() &&
                                                       StaticBatch::drawsMerged(*renderer)))) {
        const Matrix4x4 world = renderer->transform().localToWorldMatrix();
        for (const MeshLibrary::Part& part : meshes_.parts(renderer->mesh())) {
            bounds.add(Bounds::transformed(part.mesh->bounds, world * part.local));
        }
    }
    return bounds;
}

// Fills one of each batch's two lists, the shadow's or the picture's, so that the two views can
// hold different instances in the same frame. With it go the joint bounds of what is in view, from
// which useLitFor picks its lights.
void ScenePass::cull(const Matrix4x4& viewProjection, const Vector3& forward, bool shadowPass) {
    const ViewVolume view(viewProjection);
    std::vector<std::pair<float, std::size_t>> inView;
    for (auto& [key, batch] : batches_) {
        Drawn& drawn = shadowPass ? batch.shadow : batch.picture;
        drawn.instances.clear();
        drawn.bounds = Bounds{};
        if (shadowPass && !key.casts) {
            continue;
        }
        inView.clear();
        for (std::size_t i = 0; i < batch.bounds.size(); ++i) {
            if (view.overlaps(batch.bounds[i])) {
                const Vector3 centre = (batch.bounds[i].min + batch.bounds[i].max) * 0.5f;
                // The depth is measured from the world's origin, not from the camera: that shifts
                // every value alike and leaves the order as it is. Equal depths fall back to the
                // index.
                inView.emplace_back(Vector3::dot(centre, forward), i);
                drawn.bounds.add(batch.bounds[i]);
            }
        }
        // Nearest first: what lies behind fails the depth test before it is shaded.
        std::sort(inView.begin(), inView.end());
        for (const auto& [depth, i] : inView) {
            const auto first =
                batch.instances.begin() + static_cast<std::ptrdiff_t>(i * GpuMesh::kInstanceFloats);
            drawn.instances.insert(drawn.instances.end(), first, first + GpuMesh::kInstanceFloats);
        }
        if (drawn.instances.empty()) {
            continue;
        }
        if (drawn.vao == 0) {
            glGenBuffers(1, &drawn.buffer);
            drawn.vao = key.mesh->vertexArray(drawn.buffer);
        }
        glBindBuffer(GL_ARRAY_BUFFER, drawn.buffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(drawn.instances.size() * sizeof(float)),
                     drawn.instances.data(), GL_STREAM_DRAW);
    }
}

const Light* ScenePass::findSun(const std::vector<Light*>& lights) {
    for (const Light* light : lights) {
        if (light->isLive() && light->type() == LightType::Directional) {
            return light;
        }
    }
    return nullptr;
}

void ScenePass::setLights(const std::vector<Light*>& lights, const Light* sun, bool shadowed) {
    Vector3 sunDirection = Vector3::down();
    Color sunColor = Color::black();
    if (sun != nullptr) {
        const float i = sun->intensity();
        sunDirection = sun->transform().forward();
        sunColor = {sun->color().r * i, sun->color().g * i, sun->color().b * i, 1.0f};
    }
    pointLights_.clear();
    for (const Light* light : lights) {
        // The limit takes the first lights found, whatever their distance; later ones are left out
        // for the whole frame.
        if (!light->isLive() || light->type() != LightType::Point ||
            pointLights_.size() == static_cast<std::size_t>(kMaxPointLights)) {
            continue;
        }
        const Color c = light->color();
        const float i = light->intensity();
        // A range of zero or less becomes 0.001. useLitFor squares the range, so -5 would
        // otherwise reach as far as 5.
        pointLights_.push_back({light->transform().position(),
                                std::max(light->range(), 0.001f),
                                {c.r * i, c.g * i, c.b * i, 1.0f}});
    }
    const Color& ambient = RenderSettings::ambientLight();
    const Color& fog = RenderSettings::fogColor();
    const ShadowFrustum& frustum = shadows_.frustum();
    const float texel = 1.0f / static_cast<float>(ShadowPass::kMapSize);
    // Uniforms belong to one program, so every variant gets the frame's values, and each must be
    // in use while they are set. The point lights follow per batch in useLitFor.
    for (const auto& lit : lit_) {
        lit->use();
        glUniformMatrix4fv(lit->uniform("viewProjection"), 1, GL_FALSE, viewProjection_.data());
        glUniform1i(lit->uniform("picture"), 0);
        glUniform3f(lit->uniform("ambient"), ambient.r, ambient.g, ambient.b);
        glUniform3f(lit->uniform("sunDirection"), sunDirection.x, sunDirection.y, sunDirection.z);
        glUniform3f(lit->uniform("sunColor"), sunColor.r, sunColor.g, sunColor.b);
        glUniform3f(lit->uniform("cameraPosition"), cameraPosition_.x, cameraPosition_.y,
                    cameraPosition_.z);
        glUniform3f(lit->uniform("fogColor"), fog.r, fog.g, fog.b);
        glUniform1f(lit->uniform("fogDensity"), RenderSettings::fog() ? kFogDensity : 0.0f);
        glUniformMatrix4fv(lit->uniform("sunViewProjection"), 1, GL_FALSE,
                           frustum.viewProjection.data());
        glUniform1f(lit->uniform("shadowStrength"), shadowed ? 1.0f : 0.0f);
        glUniform1f(lit->uniform("shadowNormalOffset"), frustum.texelSize * kNormalOffsetTexels);
        glUniform2f(lit->uniform("shadowTexel"), texel, texel);
        glUniform1i(lit->uniform("shadowMap"), kShadowUnit);
    }
    shadows_.bindMap(kShadowUnit);
}

// Picks the variant for one batch and sends it the lights that reach the batch's bounds. These
// must not be empty, since clamp needs min <= max; drawBatches skips empty batches before it calls
// this. setLights has to have filled pointLights_ for the frame.
void ScenePass::useLitFor(const Bounds& bounds, bool receivesShadows) {
    // A light adds nothing beyond its range, so the lights whose sphere misses the box are left
    // out; the others keep their order, which keeps the sum of their light as it was.
    float positions[4 * kMaxPointLights] = {};
    float colors[3 * kMaxPointLights] = {};
    int reaching = 0;
    for (const PointLight& light : pointLights_) {
        // The point of the box closest to the light. For a box from 0 to 1 along x and a light
        // level with it at x = 4, that is x = 1; a range of 3 then gives 9 >= 9, so the light is
        // left out.
        const Vector3 nearest{std::clamp(light.position.x, bounds.min.x, bounds.max.x),
                              std::clamp(light.position.y, bounds.min.y, bounds.max.y),
                              std::clamp(light.position.z, bounds.min.z, bounds.max.z)};
        if ((nearest - light.position).sqrMagnitude() >= light.range * light.range) {
            continue;
        }
        positions[reaching * 4 + 0] = light.position.x;
        positions[reaching * 4 + 1] = light.position.y;
        positions[reaching * 4 + 2] = light.position.z;
        positions[reaching * 4 + 3] = light.range;
        colors[reaching * 3 + 0] = light.color.r;
        colors[reaching * 3 + 1] = light.color.g;
        colors[reaching * 3 + 2] = light.color.b;
        ++reaching;
    }
    // The reverse of the constructor's split: with a limit of 4, fog, no shadows and 3 lights
    // would give 10 + 0 + 3 = 13. pointLights_ is capped at the limit, so the sum stays inside
    // lit_.
    const std::size_t variant = (RenderSettings::fog() ? 2 * (kMaxPointLights + 1) : 0) +
                                (receivesShadows ? kMaxPointLights + 1 : 0) +
                                static_cast<std::size_t>(reaching);
    const ShaderProgram& lit = *lit_[variant];
    lit.use();
    if (reaching > 0) {
        glUniform4fv(lit.uniform("pointPositions"), reaching, positions);
        glUniform3fv(lit.uniform("pointColors"), reaching, colors);
    }
}

bool ScenePass::hidesItsBackFaces(const BatchKey& key, Batches which) const {
    // A see-through surface shows its far side through its near one, and so does a picture's
    // clear texels.
    return which == Batches::Solid && key.mesh->closed && key.texture == &white_;
}

// Draws the batches that cull left in view, in the order of their keys. The shadow pass takes
// solid and translucent casters alike and keeps the program already in use; the other two choose a
// lit variant per batch.
void ScenePass::drawBatches(Batches which) {
    // Solid batches switch blending on and off, so the state found here is put back at the end;
    // the translucent pass depends on it.
    const GLboolean blending = glIsEnabled(GL_BLEND);
    for (auto& [key, batch] : batches_) {
        const Drawn& drawn = which == Batches::Shadow ? batch.shadow : batch.picture;
        if (drawn.instances.empty() ||
            (which != Batches::Shadow && key.translucent != (which == Batches::Translucent))) {
            continue;
        }
        const auto count = static_cast<GLsizei>(drawn.instances.size() / GpuMesh::kInstanceFloats);
        if (which != Batches::Shadow) {
            useLitFor(drawn.bounds, key.receives);
        }
        if (which == Batches::Solid) {
            glStencilFunc(GL_ALWAYS, key.figure, 0xFF);
            // A solid surface without a picture covers what lies behind it wholly: blending it
            // would only cost the time to read the picture below.
            if (key.texture == &white_ || blending == GL_FALSE) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
            }
        }
        if (hidesItsBackFaces(key, which)) {
            glEnable(GL_CULL_FACE);
            // Outer faces wind clockwise on the screen; a mirrored copy's the other way round.
            glFrontFace(key.mirrored ? GL_CCW : GL_CW);
        } else {
            glDisable(GL_CULL_FACE);
        }
        key.texture->bind(0);
        glBindVertexArray(drawn.vao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, key.mesh->vertexCount, count);
        ++stats_.drawCalls;
        stats_.triangles += key.mesh->vertexCount / 3 * count;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    if (blending == GL_TRUE) {
        glEnable(GL_BLEND);
    }
}

// Asks about the framebuffer bound at the moment, so the picture's target must be bound when this
// is called. The default framebuffer names its stencil GL_STENCIL, any other
// GL_STENCIL_ATTACHMENT. bits starts at 0, so a query that fails counts as no stencil.
bool ScenePass::hasStencil() {
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER,
                                          framebuffer == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    return bits > 0;
}

void ScenePass::drawSilhouettes() {
    silhouette_.use();
    glUniformMatrix4fv(silhouette_.uniform("viewProjection"), 1, GL_FALSE, viewProjection_.data());
    // Only behind what is nearer, and only where the nearest surface is not the figure's own;
    // each pixel takes a figure's colour once, however many of its parts lie behind it there.
    glDepthFunc(GL_GREATER);
    // The depth of the solid scene has to stay as it is, since translucent surfaces and particles
    // are still tested against it.
    glDepthMask(GL_FALSE);
    const GLboolean blending = glIsEnabled(GL_BLEND);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    for (const auto& [key, batch] : batches_) {
        if (key.figure == 0 || batch.picture.instances.empty()) {
            continue;
        }
        const Color& color = figures_[static_cast<std::size_t>(key.figure - 1)];
        glUniform4f(silhouette_.uniform("silhouetteColor"), color.r, color.g, color.b, color.a);
        // The GL_REPLACE set in draw still holds, so the first fragment to pass writes the
        // figure's number and further ones of that figure fail here. Otherwise a see-through
        // colour would add up where parts overlap.
        glStencilFunc(GL_NOTEQUAL, key.figure, 0xFF);
        const auto count =
            static_cast<GLsizei>(batch.picture.instances.size() / GpuMesh::kInstanceFloats);
        glBindVertexArray(batch.picture.vao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, key.mesh->vertexCount, count);
        ++stats_.drawCalls;
        stats_.triangles += key.mesh->vertexCount / 3 * count;
    }
    glBindVertexArray(0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (blending == GL_FALSE) {
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Builds every live particle as a square facing the camera, in world space, and draws all effects
// in one call. The depth test is still on, so solid things in front hide particles.
void ScenePass::drawParticles(const Camera& camera) {
    std::vector<float> vertices;
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    for (ParticleSystem* effect : World::current().findAllComponents<ParticleSystem>(false)) {
        if (!effect->isLive()) {
            continue;
        }
        for (const Particle& p : effect->particles()) {
            const Vector3 r = right * (p.size * 0.5f);
            const Vector3 u = up * (p.size * 0.5f);
            const Vector3 corners[4] = {p.position - r + u, p.position + r + u, p.position + r - u,
                                        p.position - r - u};
            const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Corners go clockwise from the top left. There is no index buffer, so the two on the
            // diagonal, 0 and 2, are sent twice.
            for (const int i : {0, 3, 2, 0, 2, 1}) {
                vertices.insert(vertices.end(),
                                {corners[i].x, corners[i].y, corners[i].z, uvs[i][0], uvs[i][1],
                                 p.color.r, p.color.g, p.color.b, p.color.a});
            }
        }
    }
    if (vertices.empty()) {
        return;
    }
    billboard_.use();
    glUniformMatrix4fv(billboard_.uniform("viewProjection"), 1, GL_FALSE, viewProjection_.data());
    glUniform1i(billboard_.uniform("picture"), 0);
    disc_.bind(0);
    // Particles blend over the scene but do not hide one another.
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 9));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
    // Each particle added 6 * 9 = 54 floats and a triangle takes 27 of them, which makes 2 per
    // particle.
    stats_.triangles += static_cast<int>(vertices.size() / 27);
}

}  // namespace engine
