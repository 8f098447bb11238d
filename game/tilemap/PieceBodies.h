#pragma once

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include "game/tilemap/IslandPlan.h"
#include "game/tilemap/ProbeShape.h"
#include "game/tilemap/PropFilling.h"

namespace game {

// One solid collider of a body part, in that part's own space (as a collider component holds
// it: centre and size before the part's scale).
struct ColliderSpec {
    ProbeShape::Kind shape = ProbeShape::Kind::Box;
    engine::Vector3 center;
    engine::Vector3 size{1.0f, 1.0f, 1.0f};  // box
    float radius = 0.5f;                     // sphere, capsule
    float height = 2.0f;                     // capsule, caps included, along the part's y
};

// An object of a body below its root: its pose relative to the root. Built-in layouts list the
// root's children in child order; layouts read from templates list every object with colliders.
struct BodyPart {
    std::string name;
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
    engine::Vector3 localScale{1.0f, 1.0f, 1.0f};
    bool active = true;
    std::vector<ColliderSpec> colliders;
};

// The collider layout of a spawned piece or prop: its name (a tile's contains "Tile"), the
// colliders on its root and its children. These are the built-in layouts the tilemap tool and
// the benchmark probe against; the game itself probes the colliders its templates really have.
// All are boxes turned only about the vertical axis, the shapes the physics world's ray test
// answers exactly.
struct PieceBody {
    std::string name;
    std::vector<ColliderSpec> colliders;
    std::vector<BodyPart> children;

    // The piece's layout as spawned: a ground tile's column stretched to the base, a straight
    // road's fences active as drawn.
    static PieceBody of(const PlacedPiece& piece);
    static PieceBody of(PropKind kind);

    // The probe shapes of the body with its root at position, turned by rotation, unit scale.
    void addShapes(const engine::Vector3& position, const engine::Quaternion& rotation,
                   std::vector<ProbeShape>& out) const;
};

// How a spawned piece is turned: its yaw, or the template's own rotation (none here).
engine::Quaternion pieceRotation(const PlacedPiece& piece);
engine::Quaternion propRotation(const PlacedProp& prop);

// The shape of one collider component on an object with this world pose and scale, as the
// physics world builds it.
ProbeShape colliderShape(const ColliderSpec& collider, const engine::Vector3& position,
                         const engine::Quaternion& rotation, const engine::Vector3& scale,
                         bool tile);

}  // namespace game
