/*
 * Runs a frame from clear to statistics: the scene pass draws first, then the interface pass and
 * the overlay add to one shared quad batch, which is flushed at the end. The scene pass and the
 * batch are both given current_, the statistics of the frame in progress, and render() copies it
 * to lastFrame_ when the frame is complete. The same scene pass serves renderScene(), which draws
 * into a temporary framebuffer and reads the pixels back.
 */
#include "engine/render/gl/GlRenderer.h"

#include <cstdio>

#include "engine/render/gl/Gl.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

// The game's own fonts first (so a missing character takes the look the game chose for its
// language), then installed faces that cover Latin and CJK text.
std::vector<GlyphCache::Face> fallbackFaces() {
    std::vector<GlyphCache::Face> faces;
    // A font that fails to load is skipped, so the list can be shorter than the names tried, or
    // empty.
    std::string error;
    for (const std::string& name : FontLibrary::names(error)) {
        if (const FontRef font = FontLibrary::font(name, error)) {
            faces.push_back({font->filePath(), font->faceIndex()});
        }
    }
    for (const char* family : {"DejaVu Sans", "WenQuanYi Micro Hei"}) {
        if (const FontRef font = Font::loadFamily(family, "", error)) {
            faces.push_back({font->filePath(), font->faceIndex()});
        }
    }
    return faces;
}

}  // namespace

// Members are built in the order the header declares them, and later ones use earlier ones: text_
// needs glyphs_ and batch_, scene_ needs disc_ and batch_.white(). Keep that order when adding
// members.
GlRenderer::GlRenderer(const Window& window)
    : window_(window),
      batch_(current_),
      text_(glyphs_, batch_),
      disc_(Texture::disc(128)),
      scene_(current_, textures_, *disc_, batch_.white()),
      interface_(glyphs_, batch_, textures_, *disc_) {
    std::string error;
    // Without this font overlayFontPath_ stays empty, which makes drawOverlay() return at once.
    if (const std::shared_ptr<const Font> font = Font::loadFamily("DejaVu Sans", "", error)) {
        overlayFontPath_ = font->filePath();
        overlayFontFace_ = font->faceIndex();
    }
    glyphs_.setFallbacks(fallbackFaces());
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::render() {
    const int width = window_.width();
    const int height = window_.height();
    current_ = RenderStats{};
    glViewport(0, 0, width, height);
    const Color background = ScenePass::background();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepth(1.0);
    // glClear leaves the depth buffer alone while depth writes are masked off, so the mask is
    // opened first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    scene_.draw(width, height);
    // The interface lies over the scene, in the order it is listed.
    glDisable(GL_DEPTH_TEST);
    batch_.begin(width, height);
    interface_.draw();
    if (overlayVisible_) {
        drawOverlay(height);
    }
    batch_.flush();

    // The time runs from the end of one render() to the end of the next, so it covers the whole
    // frame and not just the drawing. The first frame has no predecessor and gets 0.
    const auto now = std::chrono::steady_clock::now();
    current_.frameMilliseconds =
        renderedBefore_ ? std::chrono::duration<double, std::milli>(now - lastRender_).count()
                        : 0.0;
    lastRender_ = now;
    renderedBefore_ = true;
    lastFrame_ = current_;
}

// Renders enlarged and then shrinks: 256 x 256 with supersample 2 is drawn at 512 x 512. If the
// framebuffer is incomplete, the image returned is a default-constructed one. current_ is reset
// here, but lastFrame_ keeps the last window frame.
PixelImage GlRenderer::renderScene(int width, int height, int supersample) {
    const int w = width * supersample;
    const int h = height * supersample;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    PixelImage image;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        current_ = RenderStats{};
        glViewport(0, 0, w, h);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Surfaces overwrite the clear background, alpha included.
        glDisable(GL_BLEND);
        scene_.draw(w, h);
        glEnable(GL_BLEND);
        image = PixelImage::readFramebuffer(w, h).downsampled(supersample);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
    return image;
}

void GlRenderer::drawOverlay(int height) {
    if (overlayFontPath_.empty()) {
        return;
    }
    char line[96];
    std::snprintf(line, sizeof line, "%d draw calls  %.2f ms", lastFrame_.drawCalls,
                  lastFrame_.frameMilliseconds);
    // With a height of 720 the panel spans y 684 to 712, which leaves 8 pixels to the edge.
    const PixelRect panel{8.0f, static_cast<float>(height) - 36.0f, 300.0f, 28.0f};
    batch_.add(panel, Color{0.0f, 0.0f, 0.0f, 0.6f});
    text_.draw(line, overlayFontPath_, overlayFontFace_, 18.0f,
               {panel.x + 8.0f, panel.y, panel.width, panel.height}, Color::white(),
               TextAlign::Left, false);
}

}  // namespace engine
