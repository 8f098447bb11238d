/*
 * Renders depth as seen from the sun into a square texture that is later sampled with a
 * comparison. The constructor makes the texture and a framebuffer without colour output. draw()
 * fits the frustum, redirects rendering, runs the caller's callback and puts the caller's
 * framebuffer back; bindMap() then offers the texture on a unit. If the driver refuses the
 * framebuffer, framebuffer_ stays 0 and draw() returns false each time.
 */
#include "engine/render/gl/ShadowPass.h"

#include "engine/platform/Log.h"

namespace engine {

ShadowPass::ShadowPass(RenderStats& stats) : stats_(stats), program_("shadow") {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a compared depth gives four looks in one: a softer edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now yields the result of the comparison instead of the depth: 1 where the reference
    // depth is less than or equal to the stored one, 0 where something nearer to the sun was
    // recorded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // Nothing is attached for colour, so drawing and reading colour are both switched off; desktop
    // OpenGL may otherwise call the framebuffer incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("The shadow map cannot be drawn into on this GPU: scenes are drawn unshadowed");
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowPass::~ShadowPass() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
}

bool ShadowPass::draw(const Camera& camera, float aspect, const Vector3& sunDirection,
                      const Bounds& casters, const std::function<void()>& drawCasters) {
    // Both tests come before this method changes any binding or viewport, so a false return has
    // nothing to restore.
    if (!valid() ||
        !ShadowFrustum::fit(camera, aspect, sunDirection, casters, kMapSize, frustum_)) {
        return false;
    }
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kMapSize, kMapSize);
    // glClear obeys the depth mask, so depth writes must be on before the clear or the old map
    // would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Pushed away from the sun a little, so a lit surface never finds itself in front of itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    program_.use();
    glUniformMatrix4fv(program_.uniform("sunViewProjection"), 1, GL_FALSE,
                       frustum_.viewProjection.data());
    // The callback counts its calls in the shared drawCalls, and the difference is this pass's
    // part. Going from 12 to 17 adds 5 to shadowDrawCalls, while drawCalls keeps them too.
    const int before = stats_.drawCalls;
    drawCasters();
    stats_.shadowDrawCalls += stats_.drawCalls - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    return true;
}

void ShadowPass::bindMap(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace engine
