#pragma once

#include <functional>

#include "engine/render/ShadowFrustum.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {

class Camera;

// The sun's shadow map: the depth of every shadow caster seen from the sun, over the part of the
// scene the camera shows (see ShadowFrustum), which the scene shader compares against to leave a
// surface in its own shade or in another's shadow.
class ShadowPass {
public:
    static constexpr int kMapSize = 1024;

    explicit ShadowPass(RenderStats& stats);
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Fits the map to the view and draws the casters into it; drawCasters issues their draw calls
    // with the shadow program in use. False, with the map left as it was, when nothing casts a
    // shadow. The framebuffer bound before is bound again; the viewport is the caller's to set.
    bool draw(const Camera& camera, float aspect, const Vector3& sunDirection,
              const Bounds& casters, const std::function<void()>& drawCasters);

    const ShadowFrustum& frustum() const { return frustum_; }
    void bindMap(int unit) const;
    bool valid() const { return framebuffer_ != 0 && program_.valid(); }

private:
    RenderStats& stats_;
    ShaderProgram program_;
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
    ShadowFrustum frustum_;
};

}  // namespace engine
