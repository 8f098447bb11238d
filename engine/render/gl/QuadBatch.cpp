/*
 * Queues screen rectangles as triangles and sends them to GL in batches. After begin(), add()
 * appends quads and calls flush() itself when the texture changes; the caller must call flush()
 * once more at the end, or the last batch is not drawn. Construction and destruction need a
 * current GL context.
 */
#include "engine/render/gl/QuadBatch.h"

#include <cstddef>

namespace engine {

QuadBatch::QuadBatch(RenderStats& stats) : stats_(stats), program_("interface") {
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    // A single white pixel lets plain colours go through the same program and vertex layout as
    // pictures.
    white_ = std::make_unique<Texture>(1, 1, whitePixel, false);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // The vertex array records the buffer bound at each pointer call, so vbo_ has to be bound
    // before these lines.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::begin(int width, int height) {
    width_ = width;
    height_ = height;
    // Quads still waiting from an earlier frame are dropped here, not drawn.
    vertices_.clear();
    texture_ = nullptr;
}

void QuadBatch::add(const PixelRect& rect, const Color& color, const Texture* texture,
                    const UvRect& uv) {
    const Texture* wanted = texture != nullptr ? texture : white_.get();
    // Quads with textures A, A, B, A take three draw calls, since reordering them would change
    // what covers what. The texture is kept as a bare pointer and must live until the flush.
    if (wanted != texture_ && !vertices_.empty()) {
        flush();
    }
    texture_ = wanted;
    const float x0 = rect.x;
    const float x1 = rect.x + rect.width;
    const float y0 = rect.y;
    const float y1 = rect.y + rect.height;
    const Vertex topLeft{x0, y1, uv.u0, uv.v0, color.r, color.g, color.b, color.a};
    const Vertex topRight{x1, y1, uv.u1, uv.v0, color.r, color.g, color.b, color.a};
    const Vertex bottomLeft{x0, y0, uv.u0, uv.v1, color.r, color.g, color.b, color.a};
    const Vertex bottomRight{x1, y0, uv.u1, uv.v1, color.r, color.g, color.b, color.a};
    vertices_.insert(vertices_.end(),
                     {topLeft, bottomLeft, bottomRight, topLeft, bottomRight, topRight});
}

void QuadBatch::flush() {
    // An unusable program still empties the queue, so it cannot grow from frame to frame.
    if (vertices_.empty() || !program_.valid()) {
        vertices_.clear();
        return;
    }
    program_.use();
    glUniform2f(program_.uniform("screenSize"), static_cast<float>(width_),
                static_cast<float>(height_));
    glUniform1i(program_.uniform("picture"), 0);
    texture_->bind(0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(vertices_.size() / 3);
    vertices_.clear();
}

}  // namespace engine
