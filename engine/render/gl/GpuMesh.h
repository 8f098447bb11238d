#pragma once

#include "engine/render/ShadowFrustum.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/MeshData.h"

namespace engine {

// A shape's triangles on the GPU. Copies of it are drawn instanced: a vertex array made by
// vertexArray() reads the shape's vertices and, per instance, a model matrix and a colour.
struct GpuMesh {
    GLuint vertices = 0;
    GLsizei vertexCount = 0;
    Bounds bounds;       // of the shape's vertices, in its own space
    bool closed = true;  // see MeshData::closed

    // Per instance: the model matrix by columns, the colour, and the surface's flags (whether it
    // receives shadows, then three unused).
    static constexpr unsigned kInstanceFloats = 24;

    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // A new vertex array (the caller deletes it) reading this shape and, per instance,
    // kInstanceFloats floats of instanceBuffer.
    GLuint vertexArray(GLuint instanceBuffer) const;
};

}  // namespace engine
