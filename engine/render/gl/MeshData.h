#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Triangles of a low-poly shape, flat-shaded: every triangle has its own three vertices with the
// face's normal, which gives the faceted look. Shapes are centred on the origin and fit the unit
// cube (a plane: 10 x 10 units on the ground, as scenes expect of a floor).
struct MeshData {
    struct Vertex {
        Vector3 position;
        Vector3 normal;
        float u, v;
    };
    std::vector<Vertex> vertices;
    // Whether the triangles enclose a solid with every face turned outwards (clockwise as seen
    // from outside): then a face turned away from the camera is always hidden by a nearer one.
    bool closed = true;

    static MeshData box();
    static MeshData sphere(int rings = 6, int segments = 10);
    static MeshData capsule(int segments = 10);
    static MeshData cylinder(int segments = 10);
    static MeshData cone(int segments = 10);
    static MeshData plane();
    // A four-sided pyramid (a cone of four faces), and a twenty-faced ball: cheap, faceted shapes
    // for the many small things of a landscape (grass blades, stones, leafy crowns).
    static MeshData pyramid();
    static MeshData icosahedron();
    // The built-in shape of this name, or nothing.
    static std::optional<MeshData> builtIn(const std::string& name);

    void addTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
};

}  // namespace engine
