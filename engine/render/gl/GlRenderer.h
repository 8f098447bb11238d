#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/render/gl/GlyphCache.h"
#include "engine/render/gl/InterfacePass.h"
#include "engine/render/gl/PixelImage.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/render/gl/ScenePass.h"
#include "engine/render/gl/TextPainter.h"
#include "engine/render/gl/TextureLibrary.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Window;

// Draws the world into the window's OpenGL context at the render phase of every frame: the 3D
// scene through the main camera, then the interface on top, then (when shown) the overlay with
// the previous frame's draw calls and frame time.
class GlRenderer : public WorldSystem {
public:
    explicit GlRenderer(const Window& window);
    ~GlRenderer() override;

    void render() override;
    // Draws the scene alone (no interface) through the main camera into a picture of its own,
    // whose background stays clear: portraits of the characters. Each pixel averages
    // supersample x supersample samples, for smooth edges.
    PixelImage renderScene(int width, int height, int supersample = 1);
    // The world-space box around what the object's own renderer draws (empty without one).
    Bounds boundsOf(const GameObject& object) { return scene_.boundsOf(object); }

    // The frame drawn last.
    const RenderStats& lastFrame() const { return lastFrame_; }
    const InterfacePass& interfacePass() const { return interface_; }
    bool overlayVisible() const { return overlayVisible_; }
    void setOverlayVisible(bool visible) { overlayVisible_ = visible; }

private:
    void drawOverlay(int height);

    const Window& window_;
    RenderStats current_;
    RenderStats lastFrame_;
    GlyphCache glyphs_;
    QuadBatch batch_;
    TextPainter text_;
    TextureLibrary textures_;
    std::unique_ptr<Texture> disc_;
    ScenePass scene_;
    InterfacePass interface_;
    std::string overlayFontPath_;
    int overlayFontFace_ = 0;
    bool overlayVisible_ = false;
    std::chrono::steady_clock::time_point lastRender_;
    bool renderedBefore_ = false;
};

}  // namespace engine
