/*
 * Answers ground probes by casting a ray in the current physics world, and builds the objects
 * those rays can meet. cast finds and checks the hit, and probe passes on its point if a tile was
 * met. The plan's pieces and the placed props both go through spawnBody, so the plan has to be
 * spawned in the current world before probing starts.
 */
#include "game/tilemap/RayCastProbe.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

#include "game/tilemap/SceneProbeShapes.h"

namespace game {
namespace {

// The shape decides which fields of the spec are read besides the center: a box uses size, a
// sphere radius, a capsule radius and height.
void addColliders(engine::GameObject& object, const std::vector<ColliderSpec>& colliders) {
    for (const ColliderSpec& spec : colliders) {
        switch (spec.shape) {
            case ProbeShape::Kind::Box: {
                auto* box = object.addComponent<engine::BoxCollider>();
                box->setSize(spec.size);
                box->setCenter(spec.center);
                break;
            }
            case ProbeShape::Kind::Sphere: {
                auto* sphere = object.addComponent<engine::SphereCollider>();
                sphere->setRadius(spec.radius);
                sphere->setCenter(spec.center);
                break;
            }
            case ProbeShape::Kind::Capsule: {
                auto* capsule = object.addComponent<engine::CapsuleCollider>();
                capsule->setRadius(spec.radius);
                capsule->setHeight(spec.height);
                capsule->setCenter(spec.center);
                break;
            }
        }
    }
}

}  // namespace

std::optional<ProbeField::Hit> RayCastProbe::cast(float x, float z) {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast({x, ProbeField::kProbeHeight, z}, engine::Vector3::down(), hit) ||
        hit.collider == nullptr) {
        return std::nullopt;
    }
    // The ray runs along y, so the height is checked against the collider's bounds to drop a stray
    // hit. For a collider between 0 and 1, a hit at 1.0005 passes as rounding and one at -100000
    // reads as none.
    constexpr double kSlack = 1e-3;
    const ProbeShape::Bounds b = scene_probe::shapeOf(*hit.collider).bounds();
    if (hit.point.y < b.minY - kSlack || hit.point.y > b.maxY + kSlack) {
        return std::nullopt;
    }
    return ProbeField::Hit{hit.gameObject()->name().find("Tile") != std::string::npos, hit.point};
}

std::optional<engine::Vector3> RayCastProbe::probe(float x, float z) {
    const std::optional<ProbeField::Hit> hit = cast(x, z);
    if (hit && hit->tile) {
        return hit->point;
    }
    return std::nullopt;
}

void RayCastProbe::placed(const PlacedProp& prop) {
    // Only the kind selects the layout, so the variants of a kind block rays alike.
    spawnBody(PieceBody::of(prop.kind), prop.position, propRotation(prop));
}

engine::GameObject* RayCastProbe::spawnBody(const PieceBody& body, const engine::Vector3& position,
                                            const engine::Quaternion& rotation) {
    engine::World& world = engine::World::current();
    engine::GameObject* root = world.createObject(body.name);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    addColliders(*root, body.colliders);
    // Parts hang directly under the root, so their poses are relative to it. The root gets no
    // scale here; each part carries its own.
    for (const BodyPart& part : body.children) {
        engine::GameObject* child = world.createObject(part.name, &root->transform());
        child->transform().setLocalPosition(part.localPosition);
        child->transform().setLocalRotation(part.localRotation);
        child->transform().setLocalScale(part.localScale);
        addColliders(*child, part.colliders);
        child->setActive(part.active);
    }
    return root;
}

void RayCastProbe::spawnPlan(const IslandPlan& plan) {
    for (const PlacedPiece& piece : plan.pieces) {
        spawnBody(PieceBody::of(piece), piece.position, pieceRotation(piece));
    }
}

}  // namespace game
