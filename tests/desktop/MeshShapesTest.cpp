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

}  // namespace
}  // namespace engine
