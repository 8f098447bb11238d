#include "engine/render/gl/GpuMesh.h"

#include <cstddef>
#include <cstdint>

namespace engine {

GpuMesh::GpuMesh(const MeshData& data) : vertexCount(static_cast<GLsizei>(data.vertices.size())) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &instances);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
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
    // Per instance: the model matrix in four columns, then the colour.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const auto instanceStride = static_cast<GLsizei>(20 * sizeof(float));
    for (GLuint column = 0; column < 5; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(
            3 + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(column * 4 * sizeof(float))));
        glVertexAttribDivisor(3 + column, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &instances);
    glDeleteBuffers(1, &vertices);
    glDeleteVertexArrays(1, &vao);
}

}  // namespace engine
