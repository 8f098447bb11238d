/*
 * Translates engine colliders into the plain shapes and layouts used for probing. shapeOf places
 * one collider in world space, addWorldColliders collects the solid ones of a world into a field,
 * and bodyOf turns a template into a layout of parts that can be spawned later. Both routes read a
 * collider through specOf, so its geometry is taken the same way for a field and for a layout.
 */
#include "game/tilemap/SceneProbeShapes.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game::scene_probe {
namespace {

// RayCastProbe::cast applies the same test to its hit; if the two differ, the field and the ray
// cast disagree on what a tile is.
bool namedTile(const engine::GameObject& object) {
    return object.name().find("Tile") != std::string::npos;
}

ColliderSpec specOf(const engine::Collider& collider) {
    const engine::ColliderGeometry geometry = collider.geometry();
    ColliderSpec spec;
    spec.center = collider.center();
    spec.size = geometry.size;
    spec.radius = geometry.radius;
    spec.height = geometry.height;
    switch (geometry.shape) {
        case engine::ColliderShape::Box:
            spec.shape = ProbeShape::Kind::Box;
            break;
        case engine::ColliderShape::Sphere:
            spec.shape = ProbeShape::Kind::Sphere;
            break;
        case engine::ColliderShape::Capsule:
            spec.shape = ProbeShape::Kind::Capsule;
            break;
    }
    return spec;
}

// Live once spawned: enabled, on an object active with all its ancestors in the copy.
bool liveInCopy(const engine::Collider& collider) {
    if (!collider.enabled() || collider.isTrigger()) {
        return false;
    }
    // An inactive ancestor switches off everything below it, even objects whose own flag is set.
    for (const engine::Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) {
            return false;
        }
    }
    return true;
}

}  // namespace

ProbeShape shapeOf(const engine::Collider& collider) {
    const engine::Transform& t = collider.transform();
    return colliderShape(specOf(collider), t.position(), t.rotation(), t.lossyScale(),
                         namedTile(*collider.gameObject()));
}

void addWorldColliders(const engine::World& world, ProbeField& field) {
    world.forEachObject([&](engine::GameObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        for (const engine::Collider* collider : object.getComponents<engine::Collider>()) {
            if (collider->isLive() && !collider->isTrigger()) {
                // Stored with the pose it has now; a collider moved afterwards is not followed.
                field.add(shapeOf(*collider));
            }
        }
    });
}

// Flattens the first root's hierarchy: an object with live colliders becomes one part directly
// under the body, the root included. If the build fails or yields no root, the body comes back
// empty.
PieceBody bodyOf(const engine::Template& source) {
    engine::SceneBuilder::Result built = engine::SceneBuilder::buildCopy(source);
    PieceBody body;
    if (!built.ok() || built.roots.empty()) {
        return body;
    }
    engine::GameObject& root = *built.roots.front();
    body.name = root.name();
    // Posed relative to the root: the spawn gives the root its own position and rotation.
    root.transform().setLocalPosition(engine::Vector3::zero());
    root.transform().setLocalRotation(engine::Quaternion::identity());
    std::vector<engine::GameObject*> stack{&root};
    while (!stack.empty()) {
        engine::GameObject* object = stack.back();
        stack.pop_back();
        // With the root at the origin and unrotated, world poses equal poses relative to it; the
        // lossy scale still includes the root's own scale.
        BodyPart part{object->name(),
                      object->transform().position(),
                      object->transform().rotation(),
                      object->transform().lossyScale(),
                      true,
                      {}};
        for (const engine::Collider* collider : object->getComponents<engine::Collider>()) {
            if (liveInCopy(*collider)) {
                part.colliders.push_back(specOf(*collider));
            }
        }
        if (!part.colliders.empty()) {
            body.children.push_back(std::move(part));
        }
        // Children are visited even if their parent gave no part.
        for (std::size_t i = 0; i < object->transform().childCount(); ++i) {
            stack.push_back(object->transform().child(i)->gameObject());
        }
    }
    return body;
}

}  // namespace game::scene_probe
