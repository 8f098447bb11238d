#include "engine/render/gl/ScenePass.h"

#include <cmath>
#include <numbers>

#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 model0;
layout(location = 4) in vec4 model1;
layout(location = 5) in vec4 model2;
layout(location = 6) in vec4 model3;
layout(location = 7) in vec4 color;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 fragUv;
out vec4 fragColor;
void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalize(transpose(inverse(mat3(model))) * normal);
    fragUv = uv;
    fragColor = color;
    gl_Position = viewProjection * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 fragUv;
in vec4 fragColor;
uniform sampler2D picture;
uniform vec3 ambient;
uniform vec3 sunDirection;
uniform vec3 sunColor;
uniform int pointCount;
uniform vec4 pointPositions[4];  // xyz and range
uniform vec3 pointColors[4];
uniform vec3 cameraPosition;
uniform vec3 fogColor;
uniform float fogDensity;
out vec4 outColor;
void main() {
    vec3 n = normalize(worldNormal);
    vec3 light = ambient + sunColor * max(dot(n, -sunDirection), 0.0);
    for (int i = 0; i < pointCount; ++i) {
        vec3 toLight = pointPositions[i].xyz - worldPosition;
        float fade = clamp(1.0 - length(toLight) / pointPositions[i].w, 0.0, 1.0);
        light += pointColors[i] * max(dot(n, normalize(toLight)), 0.0) * fade * fade;
    }
    vec4 surface = texture(picture, fragUv) * fragColor;
    vec3 lit = surface.rgb * light;
    float distance = length(cameraPosition - worldPosition);
    float fog = fogDensity > 0.0 ? exp(-pow(fogDensity * distance, 2.0)) : 1.0;
    outColor = vec4(mix(fogColor, lit, fog), surface.a);
}
)";

const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 fragUv;
out vec4 fragColor;
void main() {
    fragUv = uv;
    fragColor = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

const char* kBillboardFragment = R"(#version 330 core
in vec2 fragUv;
in vec4 fragColor;
uniform sampler2D picture;
out vec4 outColor;
void main() {
    outColor = texture(picture, fragUv) * fragColor;
}
)";

// Fog density for the whole scene: dense enough to soften the far edge of a chapter.
constexpr float kFogDensity = 0.02f;
constexpr int kMaxPointLights = 4;

void appendInstance(std::vector<float>& out, const Matrix4x4& model, const Color& color) {
    out.insert(out.end(), model.data(), model.data() + 16);
    out.insert(out.end(), {color.r, color.g, color.b, color.a});
}

}  // namespace

ScenePass::ScenePass(RenderStats& stats, TextureLibrary& textures, const Texture& disc,
                     const Texture& white)
    : stats_(stats),
      textures_(textures),
      disc_(disc),
      white_(white),
      lit_("scene", kLitVertex, kLitFragment),
      billboard_("particles", kBillboardVertex, kBillboardFragment) {
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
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
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
}

Color ScenePass::background() {
    const Camera* camera = Camera::main();
    return camera != nullptr ? camera->backgroundColor() : Color::black();
}

Matrix4x4 ScenePass::viewProjection(const Camera& camera, float aspect) {
    const Transform& pose = camera.transform();
    const Matrix4x4 view =
        Matrix4x4::trs(pose.position(), pose.rotation(), Vector3::one()).inverse();
    const float near = camera.nearClipPlane();
    const float far = camera.farClipPlane();
    // Camera space looks along +z (left-handed); clip depth runs from -1 at near to 1 at far.
    Matrix4x4 projection;
    if (camera.orthographic()) {
        const float size = camera.orthographicSize();
        projection(0, 0) = 1.0f / (size * aspect);
        projection(1, 1) = 1.0f / size;
        projection(2, 2) = 2.0f / (far - near);
        projection(2, 3) = -(far + near) / (far - near);
        projection(3, 3) = 1.0f;
    } else {
        const float f = 1.0f / std::tan(camera.fieldOfView() * std::numbers::pi_v<float> / 360.0f);
        projection(0, 0) = f / aspect;
        projection(1, 1) = f;
        projection(2, 2) = (far + near) / (far - near);
        projection(2, 3) = -2.0f * far * near / (far - near);
        projection(3, 2) = 1.0f;
    }
    return projection * view;
}

void ScenePass::draw(int width, int height) {
    const Camera* camera = Camera::main();
    if (camera == nullptr || !lit_.valid() || !billboard_.valid()) {
        return;
    }
    viewProjection_ = viewProjection(
        *camera, static_cast<float>(width) / static_cast<float>(std::max(height, 1)));
    cameraPosition_ = camera->transform().position();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    collect();
    lit_.use();
    setLights();
    drawBatches();
    drawParticles(*camera);
    glDisable(GL_DEPTH_TEST);
}

void ScenePass::collect() {
    for (auto& [key, batch] : batches_) {
        batch.instances.clear();
    }
    for (MeshRenderer* renderer : World::current().findAllComponents<MeshRenderer>(false)) {
        if (!renderer->isLive()) {
            continue;
        }
        const Matrix4x4 world = renderer->transform().localToWorldMatrix();
        const std::vector<MaterialRef>& materials = renderer->materials();
        for (const MeshLibrary::Part& part : meshes_.parts(renderer->mesh())) {
            const Material* material = nullptr;
            if (!materials.empty()) {
                material = materials[std::min<std::size_t>(static_cast<std::size_t>(part.material),
                                                           materials.size() - 1)]
                               .get();
            }
            const Texture* texture = material != nullptr && !material->texture().empty()
                                         ? textures_.get(material->texture())
                                         : nullptr;
            const Color color = material != nullptr ? material->color() : Color::white();
            appendInstance(batches_[{part.mesh, texture != nullptr ? texture : &white_}].instances,
                           world * part.local, color);
        }
    }
}

void ScenePass::setLights() {
    const Color& ambient = RenderSettings::ambientLight();
    glUniform3f(lit_.uniform("ambient"), ambient.r, ambient.g, ambient.b);
    Vector3 sunDirection = Vector3::down();
    Color sun = Color::black();
    bool haveSun = false;
    int points = 0;
    float positions[4 * kMaxPointLights] = {};
    float colors[3 * kMaxPointLights] = {};
    for (Light* light : World::current().findAllComponents<Light>(false)) {
        if (!light->isLive()) {
            continue;
        }
        const Color c = light->color();
        const float i = light->intensity();
        if (light->type() == LightType::Directional && !haveSun) {
            haveSun = true;
            sunDirection = light->transform().forward();
            sun = {c.r * i, c.g * i, c.b * i, 1.0f};
        } else if (light->type() == LightType::Point && points < kMaxPointLights) {
            const Vector3 p = light->transform().position();
            positions[points * 4 + 0] = p.x;
            positions[points * 4 + 1] = p.y;
            positions[points * 4 + 2] = p.z;
            positions[points * 4 + 3] = std::max(light->range(), 0.001f);
            colors[points * 3 + 0] = c.r * i;
            colors[points * 3 + 1] = c.g * i;
            colors[points * 3 + 2] = c.b * i;
            ++points;
        }
    }
    glUniform3f(lit_.uniform("sunDirection"), sunDirection.x, sunDirection.y, sunDirection.z);
    glUniform3f(lit_.uniform("sunColor"), sun.r, sun.g, sun.b);
    glUniform1i(lit_.uniform("pointCount"), points);
    glUniform4fv(lit_.uniform("pointPositions"), kMaxPointLights, positions);
    glUniform3fv(lit_.uniform("pointColors"), kMaxPointLights, colors);
    glUniform3f(lit_.uniform("cameraPosition"), cameraPosition_.x, cameraPosition_.y,
                cameraPosition_.z);
    const Color& fog = RenderSettings::fogColor();
    glUniform3f(lit_.uniform("fogColor"), fog.r, fog.g, fog.b);
    glUniform1f(lit_.uniform("fogDensity"), RenderSettings::fog() ? kFogDensity : 0.0f);
}

void ScenePass::drawBatches() {
    glUniformMatrix4fv(lit_.uniform("viewProjection"), 1, GL_FALSE, viewProjection_.data());
    glUniform1i(lit_.uniform("picture"), 0);
    for (auto& [key, batch] : batches_) {
        if (batch.instances.empty()) {
            continue;
        }
        const auto [mesh, texture] = key;
        const auto count = static_cast<GLsizei>(batch.instances.size() / 20);
        texture->bind(0);
        glBindVertexArray(mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh->instances);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.instances.size() * sizeof(float)),
                     batch.instances.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh->vertexCount, count);
        ++stats_.drawCalls;
        stats_.triangles += mesh->vertexCount / 3 * count;
    }
    glBindVertexArray(0);
}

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
    stats_.triangles += static_cast<int>(vertices.size() / 27);
}

}  // namespace engine
