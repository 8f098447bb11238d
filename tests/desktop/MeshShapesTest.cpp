#include <cmath>
#include <map>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/MeshData.h"

namespace engine {
namespace {

// Every built-in shape a renderer may name has triangles, each facing away from the shape's
// centre (the plane: up; the normal is what lights it), within the box the shape is documented to
// fill.
TEST(MeshShapesTest, BuiltInShapesFaceOutwardsWithinTheirBox) {
    struct Extent {
        const char* name;
        Vector3 half;
    };
    const Extent shapes[] = {{"box", {0.5f, 0.5f, 0.5f}},     {"sphere", {0.5f, 0.5f, 0.5f}},
                             {"capsule", {0.5f, 1.0f, 0.5f}}, {"cylinder", {0.5f, 1.0f, 0.5f}},
                             {"cone", {0.5f, 0.5f, 0.5f}},    {"plane", {5.0f, 0.0f, 5.0f}},
                             {"pyramid", {0.5f, 0.5f, 0.5f}}, {"icosahedron", {0.5f, 0.5f, 0.5f}}};
    ASSERT_EQ(std::size(shapes), std::size(MeshRenderer::kBuiltInMeshes));
    for (const Extent& shape : shapes) {
        SCOPED_TRACE(shape.name);
        EXPECT_TRUE(MeshRenderer::isBuiltIn(shape.name));
        const std::optional<MeshData> mesh = MeshData::builtIn(shape.name);
        ASSERT_TRUE(mesh);
        ASSERT_FALSE(mesh->vertices.empty());
        ASSERT_EQ(mesh->vertices.size() % 3, 0u);
        for (std::size_t i = 0; i < mesh->vertices.size(); i += 3) {
            const Vector3 centre = (mesh->vertices[i].position + mesh->vertices[i + 1].position +
                                    mesh->vertices[i + 2].position) /
                                   3.0f;
            const Vector3& normal = mesh->vertices[i].normal;
            EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
            if (std::string(shape.name) == "plane") {
                // The plane's centre lies in the plane: it has no outside but up.
                EXPECT_GT(normal.y, 0.99f) << "triangle " << i / 3;
            } else {
                EXPECT_GT(Vector3::dot(normal, centre), 0.0f) << "triangle " << i / 3;
            }
            for (std::size_t k = i; k < i + 3; ++k) {
                const Vector3& p = mesh->vertices[k].position;
                EXPECT_LE(std::abs(p.x), shape.half.x + 1e-5f);
                EXPECT_LE(std::abs(p.y), shape.half.y + 1e-5f);
                EXPECT_LE(std::abs(p.z), shape.half.z + 1e-5f);
            }
        }
    }
    EXPECT_FALSE(MeshData::builtIn("teapot"));
}

// The renderer leaves out the faces turned away from the camera on a shape marked closed, which
// is right only when its triangles meet edge to edge with no gap: each edge runs one way in one
// triangle and back in exactly one other (a face wound the wrong way, or a hole, breaks that).
TEST(MeshShapesTest, ClosedShapesMeetEdgeToEdgeAndThePlaneIsOpen) {
    using Point = std::tuple<long, long, long>;
    auto point = [](const Vector3& p) {
        return Point{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    for (const char* name : MeshRenderer::kBuiltInMeshes) {
        SCOPED_TRACE(name);
        const std::optional<MeshData> mesh = MeshData::builtIn(name);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->closed, std::string(name) != "plane");
        if (!mesh->closed) {
            continue;
        }
        std::map<std::pair<Point, Point>, int> edges;
        for (std::size_t i = 0; i < mesh->vertices.size(); i += 3) {
            for (std::size_t k = 0; k < 3; ++k) {
                ++edges[{point(mesh->vertices[i + k].position),
                         point(mesh->vertices[i + (k + 1) % 3].position)}];
            }
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << "an edge runs the same way in more than one triangle";
            const auto back = edges.find({edge.second, edge.first});
            EXPECT_TRUE(back != edges.end() && back->second == 1)
                << "an edge has no triangle running back along it";
        }
    }
}

}  // namespace
}  // namespace engine
