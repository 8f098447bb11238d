#include "game/tilemap/PieceBodies.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

ColliderSpec box(Vector3 center, Vector3 size) {
    return {ProbeShape::Kind::Box, center, size, 0.5f, 2.0f};
}

Vector3 absolute(const Vector3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// A ground tile is a 2-unit block with its origin at its centre and its grass top at y = 1;
// its column (child 1) spans y = -1.083..0.583 unstretched, so that stretched by
// (1, 1.2h + 1, 1) and lowered by 0.7h it reaches the base of a tile h steps lower.
PieceBody groundTile(const PlacedPiece& piece) {
    PieceBody body{"GroundTile(Clone)", {box({0, 0, 0}, {2, 2, 2})}, {}};
    body.children.push_back({"Top", {}, Quaternion::identity(), {1, 1, 1}, true, {}});
    BodyPart column{"Column",  {},   Quaternion::identity(),
                    {1, 1, 1}, true, {box({0, -0.25f, 0}, {2, 1.6667f, 2})}};
    if (piece.stretchesColumn()) {
        column.localScale = piece.columnScale();
        column.localPosition = piece.columnPosition();
    }
    body.children.push_back(column);
    return body;
}

// Road pieces lie on the tile's top as a thin slab; a straight one runs along its local z with
// a fence child on each side (indices 1 and 2), active as drawn.
PieceBody road(const PlacedPiece& piece, const char* name) {
    PieceBody body{name, {box({0, 1.05f, 0}, {2, 0.1f, 2})}, {}};
    if (piece.kind == PieceKind::RoadStraight) {
        body.children.push_back({"Surface", {}, Quaternion::identity(), {1, 1, 1}, true, {}});
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? -0.95f : 0.95f;
            body.children.push_back({side == 0 ? "FenceLeft" : "FenceRight",
                                     {x, 1.4f, 0},
                                     Quaternion::identity(),
                                     {1, 1, 1},
                                     piece.fences[static_cast<std::size_t>(side)],
                                     {box({0, 0, 0}, {0.1f, 0.6f, 2})}});
        }
    }
    return body;
}

// Four steps over the low cell, from its top (y = 1) up to the higher cell's top (y = 3); the
// climb runs along local +x. The game's ladder template has one ramp over its steps instead, so
// that the characters walk up it; a vertical probe beside the ladder's cell meets neither.
PieceBody ladder() {
    PieceBody body{"Ladder(Clone)", {}, {}};
    for (int step = 0; step < 4; ++step) {
        const float top = 1.5f + 0.5f * static_cast<float>(step);
        const float x = -0.75f + 0.5f * static_cast<float>(step);
        body.children.push_back({"Step" + std::to_string(step),
                                 {x, 0.0f, 0.0f},
                                 Quaternion::identity(),
                                 {1, 1, 1},
                                 true,
                                 {box({0, (1.0f + top) * 0.5f, 0}, {0.5f, top - 1.0f, 1.6f})}});
    }
    return body;
}

}  // namespace

PieceBody PieceBody::of(const PlacedPiece& piece) {
    switch (piece.kind) {
        case PieceKind::GroundTile:
            return groundTile(piece);
        case PieceKind::StartPoint:
        case PieceKind::EndPoint:
        case PieceKind::SpecialPoint: {
            const std::string name = std::string(pieceKindName(piece.kind)) + "(Clone)";
            return {name, {box({0, 1.1f, 0}, {2, 0.2f, 2})}, {}};
        }
        case PieceKind::RoadStraight:
            return road(piece, "RoadStraight(Clone)");
        case PieceKind::RoadRotate:
            return road(piece, "RoadRotate(Clone)");
        case PieceKind::RoadCrossroad:
            return road(piece, "RoadCrossroad(Clone)");
        case PieceKind::RoadTriple:
            return road(piece, "RoadTriple(Clone)");
        case PieceKind::RoadEnd:
            return road(piece, "RoadEnd(Clone)");
        case PieceKind::Bridge:
            return {"Bridge(Clone)", {box({0, 1.0f, 0}, {2, 0.2f, 2})}, {}};
        case PieceKind::Ladder:
            return ladder();
    }
    return {};
}

// Only logs block among the props: the filling tilts trees and tumbles stones, and the physics
// world's ray test is exact only against boxes turned about the vertical axis (it reports hits
// beside tilted boxes and strays from capsules), so tilted props carry no solid collider.
PieceBody PieceBody::of(PropKind kind) {
    switch (kind) {
        case PropKind::Log:
            return {"Log(Clone)", {box({0, 0.25f, 0}, {1.6f, 0.5f, 0.5f})}, {}};
        case PropKind::Tree:
            return {"Tree(Clone)", {}, {}};
        case PropKind::BigStone:
            return {"BigStone(Clone)", {}, {}};
        case PropKind::Bush:
            return {"Bush(Clone)", {}, {}};
        case PropKind::Grass:
            return {"Grass(Clone)", {}, {}};
        case PropKind::LittleStone:
            return {"LittleStone(Clone)", {}, {}};
        case PropKind::Branch:
            return {"Branch(Clone)", {}, {}};
    }
    return {};
}

void PieceBody::addShapes(const Vector3& position, const Quaternion& rotation,
                          std::vector<ProbeShape>& out) const {
    const bool rootTile = name.find("Tile") != std::string::npos;
    for (const ColliderSpec& collider : colliders) {
        out.push_back(colliderShape(collider, position, rotation, {1, 1, 1}, rootTile));
    }
    for (const BodyPart& part : children) {
        if (!part.active) {
            continue;
        }
        const Vector3 partPosition = position + rotation * part.localPosition;
        const Quaternion partRotation = rotation * part.localRotation;
        const bool partTile = part.name.find("Tile") != std::string::npos;
        for (const ColliderSpec& collider : part.colliders) {
            out.push_back(
                colliderShape(collider, partPosition, partRotation, part.localScale, partTile));
        }
    }
}

Quaternion pieceRotation(const PlacedPiece& piece) {
    return piece.yaw ? Quaternion::euler(0.0f, *piece.yaw, 0.0f) : Quaternion::identity();
}

Quaternion propRotation(const PlacedProp& prop) {
    return Quaternion::euler(prop.eulerAngles);
}

ProbeShape colliderShape(const ColliderSpec& collider, const Vector3& position,
                         const Quaternion& rotation, const Vector3& scale, bool tile) {
    const Vector3 s = absolute(scale);
    const Vector3 center = position + rotation * Vector3::scale(collider.center, scale);
    switch (collider.shape) {
        case ProbeShape::Kind::Box:
            return ProbeShape::box(center, Vector3::scale(absolute(collider.size), s) * 0.5f,
                                   rotation, tile);
        case ProbeShape::Kind::Sphere:
            return ProbeShape::sphere(center, std::abs(collider.radius) * std::max({s.x, s.y, s.z}),
                                      tile);
        case ProbeShape::Kind::Capsule: {
            const float radius = std::abs(collider.radius) * std::max(s.x, s.z);
            const float height = std::abs(collider.height) * s.y;
            const float half = std::max(0.0f, height - 2.0f * radius) * 0.5f;
            const Vector3 axis = rotation * Vector3{0.0f, half, 0.0f};
            return ProbeShape::capsule(center - axis, center + axis, radius, tile);
        }
    }
    return ProbeShape::sphere(center, 0.0f, tile);
}

}  // namespace game
