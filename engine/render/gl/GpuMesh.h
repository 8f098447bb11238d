#pragma once

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/MeshData.h"

namespace engine {

// A shape's triangles on the GPU, with room for per-instance data (model matrix and colour)
// so every copy of the shape with the same texture goes in one draw call.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint instances = 0;
    GLsizei vertexCount = 0;

    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
};

}  // namespace engine
