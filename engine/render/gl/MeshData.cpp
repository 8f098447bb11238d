/*
 * Builds the built-in shapes as plain triangle lists on the CPU. Each builder lays out corners or
 * a profile and passes its faces to addTriangle, which works out the flat normal and texture
 * coordinates, so the order of a face's corners decides which way it looks. The round shapes and
 * the pyramid go through lathe. builtIn makes a fresh copy on each call, and its callers keep the
 * result.
 */
#include "engine/render/gl/MeshData.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

Vector3 ringPoint(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A closed surface of revolution from a profile of (radius, height) points, bottom to top.
void lathe(MeshData& mesh, const std::vector<std::pair<float, float>>& profile, int segments) {
    // Run from top to bottom, the same corner order would turn every face inwards.
    for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
        const auto [r0, y0] = profile[p];
        const auto [r1, y1] = profile[p + 1];
        for (int s = 0; s < segments; ++s) {
            const float a0 = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const float a1 = kTwoPi * static_cast<float>(s + 1) / static_cast<float>(segments);
            const Vector3 b0 = ringPoint(a0, r0, y0), b1 = ringPoint(a1, r0, y0);
            const Vector3 t0 = ringPoint(a0, r1, y1), t1 = ringPoint(a1, r1, y1);
            // At radius 0 both lower corners fall on the axis and the triangle would have no area
            // and no normal, so a pole gets one triangle per segment in place of two.
            if (r0 > 0.0f) {
                mesh.addTriangle(b0, t0, b1);
            }
            if (r1 > 0.0f) {
                mesh.addTriangle(b1, t0, t1);
            }
        }
    }
}

}  // namespace

// Corners go clockwise as seen from the side the face looks to; swapping two flips the normal.
// They must not lie on one line, as the cross product then has no direction.
void MeshData::addTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 normal = Vector3::cross(b - a, c - a).normalized();
    // Planar texture coordinates from the face's dominant axes, enough for tiled textures.
    auto uv = [&](const Vector3& p) -> std::pair<float, float> {
        const Vector3 n{std::fabs(normal.x), std::fabs(normal.y), std::fabs(normal.z)};
        // Faces that lean mostly up or down are mapped from x and z, and ties go to y. The half
        // added brings a unit shape's -0.5 to 0.5 into 0 to 1; the plane, 5 units each way, runs
        // from -4.5 to 5.5.
        if (n.y >= n.x && n.y >= n.z) {
            return {p.x + 0.5f, p.z + 0.5f};
        }
        return n.x >= n.z ? std::pair{p.z + 0.5f, 0.5f - p.y} : std::pair{p.x + 0.5f, 0.5f - p.y};
    };
    for (const Vector3* p : {&a, &b, &c}) {
        const auto [u, v] = uv(*p);
        vertices.push_back({*p, normal, u, v});
    }
}

MeshData MeshData::box() {
    MeshData mesh;
    const float h = 0.5f;
    const Vector3 c[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                          {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    // Corners 0 to 3 go round the side at -z and 4 to 7 the side at +z. Each face is split along
    // its first and third corner.
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                             {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    for (const auto& f : faces) {
        mesh.addTriangle(c[f[0]], c[f[1]], c[f[2]]);
        mesh.addTriangle(c[f[0]], c[f[2]], c[f[3]]);
    }
    return mesh;
}

MeshData MeshData::sphere(int rings, int segments) {
    std::vector<std::pair<float, float>> profile;
    for (int r = 0; r <= rings; ++r) {
        const float polar =
            std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings);
        profile.emplace_back(0.5f * std::sin(polar), -0.5f * std::cos(polar));
    }
    MeshData mesh;
    lathe(mesh, profile, segments);
    return mesh;
}

MeshData MeshData::capsule(int segments) {
    // Two units tall and one across, like the capsule colliders it usually draws.
    std::vector<std::pair<float, float>> profile;
    constexpr int kCap = 3;
    for (int r = 0; r <= kCap; ++r) {
        const float polar = 0.5f * std::numbers::pi_v<float> * static_cast<float>(r) / kCap;
        profile.emplace_back(0.5f * std::sin(polar), -0.5f - 0.5f * std::cos(polar));
    }
    // The lower cap ended at (0.5, -0.5) and this one starts at (0.5, 0.5); the band lathe draws
    // between them is the straight middle.
    for (int r = 0; r <= kCap; ++r) {
        const float polar = 0.5f * std::numbers::pi_v<float> * static_cast<float>(r) / kCap;
        profile.emplace_back(0.5f * std::cos(polar), 0.5f + 0.5f * std::sin(polar));
    }
    MeshData mesh;
    lathe(mesh, profile, segments);
    return mesh;
}

MeshData MeshData::cylinder(int segments) {
    MeshData mesh;
    lathe(mesh, {{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, segments);
    return mesh;
}

MeshData MeshData::cone(int segments) {
    MeshData mesh;
    lathe(mesh, {{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, segments);
    return mesh;
}

MeshData MeshData::pyramid() {
    MeshData mesh;
    // Four segments put the base corners on the x and z axes, 0.5 from the middle, so the base is
    // a square turned by 45 degrees with sides of about 0.71.
    lathe(mesh, {{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, 4);
    return mesh;
}

MeshData MeshData::icosahedron() {
    // Twelve corners on three golden rectangles, scaled to a radius of 0.5.
    const float g = (1.0f + std::sqrt(5.0f)) * 0.5f;
    // g is about 1.618, so k is about 0.263 and b about 0.425: a * a + b * b gives 0.25, the
    // radius squared.
    const float k = 0.5f / std::sqrt(1.0f + g * g);
    const float a = k, b = g * k;
    const Vector3 v[12] = {{-a, b, 0}, {a, b, 0}, {-a, -b, 0}, {a, -b, 0},
                           {0, -a, b}, {0, a, b}, {0, -a, -b}, {0, a, -b},
                           {b, 0, -a}, {b, 0, a}, {-b, 0, -a}, {-b, 0, a}};
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    MeshData mesh;
    for (const auto& f : faces) {
        mesh.addTriangle(v[f[0]], v[f[1]], v[f[2]]);
    }
    return mesh;
}

MeshData MeshData::plane() {
    MeshData mesh;
    // A sheet encloses nothing and can be seen from below too; if it counted as closed, its
    // underside would be culled when drawn solid without a picture.
    mesh.closed = false;
    const float h = 5.0f;
    mesh.addTriangle({-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h});
    mesh.addTriangle({-h, 0.0f, -h}, {h, 0.0f, h}, {h, 0.0f, -h});
    return mesh;
}

std::optional<MeshData> MeshData::builtIn(const std::string& name) {
    if (name == "box") {
        return box();
    }
    if (name == "sphere") {
        return sphere();
    }
    if (name == "capsule") {
        return capsule();
    }
    if (name == "cylinder") {
        return cylinder();
    }
    if (name == "cone") {
        return cone();
    }
    if (name == "plane") {
        return plane();
    }
    if (name == "pyramid") {
        return pyramid();
    }
    if (name == "icosahedron") {
        return icosahedron();
    }
    return std::nullopt;
}

}  // namespace engine
