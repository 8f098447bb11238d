/*
 * Uploads a shape's vertices once into a static buffer, measures their bounds on the way, and
 * builds vertex arrays that pair that buffer with a caller's instance buffer. An OpenGL context
 * must be current for construction, vertexArray() and destruction.
 */
#include "engine/render/gl/GpuMesh.h"

#include <cstddef>
#include <cstdint>

namespace engine {

GpuMesh::GpuMesh(const MeshData& data)
    : vertexCount(static_cast<GLsizei>(data.vertices.size())), closed(data.closed) {
    for (const MeshData::Vertex& vertex : data.vertices) {
        bounds.add(vertex.position);
    }
    glGenBuffers(1, &vertices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &vertices);
}

GLuint GpuMesh::vertexArray(GLuint instanceBuffer) const {
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    // glVertexAttribPointer records whichever array buffer is bound at the call, so the shape's
    // buffer is bound for attributes 0 to 2 and the instance buffer for the rest.
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    const auto stride = static_cast<GLsizei>(sizeof(MeshData::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshData::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshData::Vertex, u)));
    // Per instance: the model matrix in four columns, the colour, then the surface's flags.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto instanceStride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    // An attribute holds at most four floats, so the 24 instance floats become six attributes, 3
    // to 8, at byte offsets 0, 16 and so on up to 80.
    for (GLuint column = 0; column < kInstanceFloats / 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(
            3 + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(column * 4 * sizeof(float))));
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(3 + column, 1);
    }
    glBindVertexArray(0);
    return vao;
}

}  // namespace engine
