#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/gl/RenderStats.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/Texture.h"

namespace engine {

// A screen-space rectangle in pixels, origin bottom-left.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// Texture coordinates of a quad: (u0, v0) at the top left, (u1, v1) at the bottom right, with v
// growing downwards as texture rows are stored.
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

// Collects coloured, textured rectangles and draws them in as few calls as their textures allow:
// consecutive quads that share a texture go in one call, in the order they were added (so later
// quads cover earlier ones, as interface elements must).
class QuadBatch {
public:
    explicit QuadBatch(RenderStats& stats);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts a frame of width x height pixels.
    void begin(int width, int height);
    // texture null draws a plain colour.
    void add(const PixelRect& rect, const Color& color, const Texture* texture = nullptr,
             const UvRect& uv = {});
    // Draws what is pending.
    void flush();
    const Texture& white() const { return *white_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };

    RenderStats& stats_;
    ShaderProgram program_;
    std::unique_ptr<Texture> white_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::vector<Vertex> vertices_;
    const Texture* texture_ = nullptr;
    int width_ = 1;
    int height_ = 1;
};

}  // namespace engine
