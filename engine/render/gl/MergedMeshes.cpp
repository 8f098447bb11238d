#include "engine/render/gl/MergedMeshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/gl/PartLook.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// How far (in world units) a triangle may lie outside a box and still count as hidden by it,
// when it faces into it: a face across so narrow a slit from a box cannot be seen, nor lit
// through it. Then how much further a triangle's middle is moved along its normal to see whether
// it faces into the box.
constexpr float kSlit = 0.025f;
constexpr float kFacingStep = 1e-3f;

// One part of one renderer, placed in the world.
struct Placed {
    const MeshData* shape;
    Matrix4x4 model;
    std::size_t piece;  // index into the pieces
    bool mirrored;
};

// A solid, opaque box that hides what lies inside it.
struct Occluder {
    Matrix4x4 worldToBox;
    Vector3 slack;  // kSlit in the box's own units (one unit a side), along each of its axes
    bool casts;
};

using CellKey = std::tuple<int, int, int>;

// The occluders by the cells of a grid as coarse as the largest of them, so that each one
// touches at most eight cells and a point's own cell lists every occluder that may hold it.
class OccluderGrid {
public:
    explicit OccluderGrid(float cell) : cell_(cell) {}

    void add(const Occluder& occluder, const Bounds& bounds) {
        const CellKey low = cellOf(bounds.min);
        const CellKey high = cellOf(bounds.max);
        for (int x = std::get<0>(low); x <= std::get<0>(high); ++x) {
            for (int y = std::get<1>(low); y <= std::get<1>(high); ++y) {
                for (int z = std::get<2>(low); z <= std::get<2>(high); ++z) {
                    cells_[{x, y, z}].push_back(occluder);
                }
            }
        }
    }
    const std::vector<Occluder>* near(const Vector3& point) const {
        const auto found = cells_.find(cellOf(point));
        return found != cells_.end() ? &found->second : nullptr;
    }

private:
    CellKey cellOf(const Vector3& p) const {
        return {static_cast<int>(std::floor(p.x / cell_)),
                static_cast<int>(std::floor(p.y / cell_)),
                static_cast<int>(std::floor(p.z / cell_))};
    }

    float cell_;
    std::map<CellKey, std::vector<Occluder>> cells_;
};

bool withinBox(const Vector3& local, const Vector3& slack) {
    return std::abs(local.x) <= 0.5f + slack.x && std::abs(local.y) <= 0.5f + slack.y &&
           std::abs(local.z) <= 0.5f + slack.z;
}

// Whether the triangle lies in the box, or on its surface facing into it.
bool hiddenBy(const Occluder& box, const Vector3 (&corners)[3], const Vector3& normal) {
    for (const Vector3& corner : corners) {
        if (!withinBox(box.worldToBox.multiplyPoint3x4(corner), box.slack)) {
            return false;
        }
    }
    const Vector3 middle =
        (corners[0] + corners[1] + corners[2]) / 3.0f + normal * (kSlit + kFacingStep);
    return withinBox(box.worldToBox.multiplyPoint3x4(middle), Vector3{-1e-6f, -1e-6f, -1e-6f});
}

const MeshData& shapeData(const std::string& name) {
    static std::map<std::string, MeshData> shapes;
    auto found = shapes.find(name);
    if (found == shapes.end()) {
        found = shapes.emplace(name, MeshData::builtIn(name).value_or(MeshData{})).first;
    }
    return found->second;
}

}  // namespace

MergedMeshes::MergedMeshes(const StaticBatch& batch, MeshLibrary& meshes,
                           TextureLibrary& textures) {
    using LookKey = std::tuple<const Texture*, float, float, float, float, float, float, float,
                               bool, bool, int, int>;
    std::map<LookKey, std::size_t> looks;
    std::vector<MeshData> data;
    std::vector<Placed> placed;
    std::vector<std::pair<Occluder, Bounds>> occluders;
    float largest = 0.0f;
    for (const Ref<MeshRenderer>& ref : batch.renderers()) {
        const MeshRenderer* renderer = ref.get();
        if (renderer == nullptr) {
            continue;
        }
        const Matrix4x4 world = renderer->transform().localToWorldMatrix();
        const Vector3 position = renderer->transform().position();
        const int chunkX = static_cast<int>(std::floor(position.x / batch.chunkSize()));
        const int chunkZ = static_cast<int>(std::floor(position.z / batch.chunkSize()));
        for (const MeshLibrary::Part& part : meshes.parts(renderer->mesh())) {
            const auto [texture, color, emission] = PartLook::of(*renderer, part, textures);
            const bool casts = renderer->castShadows();
            const bool receives = renderer->receiveShadows();
            const LookKey key{texture,    color.r,    color.g, color.b,  color.a, emission.r,
                              emission.g, emission.b, casts,   receives, chunkX,  chunkZ};
            const auto [look, added] = looks.emplace(key, pieces_.size());
            if (added) {
                pieces_.push_back({nullptr, texture, color, emission, casts, receives});
                data.emplace_back();
            }
            const Matrix4x4 model = world * part.local;
            const MeshData& shape = shapeData(part.shape);
            data[look->second].closed = data[look->second].closed && shape.closed;
            placed.push_back({&shape, model, look->second, model.determinant() < 0.0f});
            if (part.shape == "box" && texture == nullptr && color.a >= 1.0f) {
                Bounds bounds = Bounds::transformed(part.mesh->bounds, model);
                bounds.min = bounds.min - Vector3{kSlit, kSlit, kSlit};
                bounds.max = bounds.max + Vector3{kSlit, kSlit, kSlit};
                largest = std::max({largest, bounds.max.x - bounds.min.x,
                                    bounds.max.y - bounds.min.y, bounds.max.z - bounds.min.z});
                const Vector3 slack{kSlit / model.multiplyVector({1, 0, 0}).magnitude(),
                                    kSlit / model.multiplyVector({0, 1, 0}).magnitude(),
                                    kSlit / model.multiplyVector({0, 0, 1}).magnitude()};
                occluders.push_back({{model.inverse(), slack, casts}, bounds});
            }
        }
    }
    std::optional<OccluderGrid> grid;
    if (!occluders.empty() && largest > 0.0f) {
        grid.emplace(largest);
        for (const auto& [occluder, bounds] : occluders) {
            grid->add(occluder, bounds);
        }
    }
    for (const Placed& part : placed) {
        const Matrix4x4 normalMatrix = part.model.inverse().transpose();
        const bool casts = pieces_[part.piece].casts;
        MeshData& out = data[part.piece];
        for (std::size_t i = 0; i + 2 < part.shape->vertices.size(); i += 3) {
            MeshData::Vertex v[3];
            Vector3 corners[3];
            for (int k = 0; k < 3; ++k) {
                v[k] = part.shape->vertices[i + static_cast<std::size_t>(k)];
                v[k].position = part.model.multiplyPoint3x4(v[k].position);
                v[k].normal = normalMatrix.multiplyVector(v[k].normal).normalized();
                corners[k] = v[k].position;
            }
            const Vector3 normal = (v[0].normal + v[1].normal + v[2].normal).normalized();
            const std::vector<Occluder>* near =
                grid ? grid->near((corners[0] + corners[1] + corners[2]) / 3.0f) : nullptr;
            const bool hidden = near != nullptr &&
                                std::any_of(near->begin(), near->end(), [&](const Occluder& box) {
                                    return (box.casts || !casts) && hiddenBy(box, corners, normal);
                                });
            if (hidden) {
                continue;
            }
            // A mirroring placement turns the winding round; put it back so every face of the
            // merged mesh winds alike.
            out.vertices.push_back(v[0]);
            out.vertices.push_back(part.mirrored ? v[2] : v[1]);
            out.vertices.push_back(part.mirrored ? v[1] : v[2]);
        }
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        pieces_[i].mesh = std::make_unique<GpuMesh>(data[i]);
    }
    std::erase_if(pieces_, [](const Piece& piece) { return piece.mesh->vertexCount == 0; });
}

}  // namespace engine
