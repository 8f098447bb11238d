#pragma once

#include "engine/physics/Collider.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/scene/World.h"

#include "game/tilemap/PieceBodies.h"
#include "game/tilemap/ProbeField.h"

namespace game {

// The probe's view of real colliders: the live solid colliders of a world, and the colliders a
// template's copy will have once spawned. Shapes follow the physics world's rules: a box's size
// and a sphere's or capsule's radius and height scale with the object, the centre is offset in
// the object's axes, and a shape is a tile's when its object is named with "Tile".
namespace scene_probe {

ProbeShape shapeOf(const engine::Collider& collider);
// Every live, solid (non-trigger) collider of the world: what a ray cast would meet.
void addWorldColliders(const engine::World& world, ProbeField& field);
// The layout of the template's copy: each object that will hold live solid colliders, posed
// relative to the copy's root (with the root's scale). Empty when the copy cannot be built.
PieceBody bodyOf(const engine::Template& source);

}  // namespace scene_probe
}  // namespace game
