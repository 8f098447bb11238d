#pragma once

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

#include "game/tilemap/PieceBodies.h"
#include "game/tilemap/ProbeField.h"
#include "game/tilemap/PropFilling.h"

namespace game {

// The filling's probe as the physics world answers it: a ray cast straight down from
// (x, 15, z) in the current world. Each placed prop is spawned there as its built-in collider
// layout, so later rays meet it. The reference the fast probe is measured and checked against.
class RayCastProbe : public GroundProbe {
public:
    // The first solid thing the ray meets. The physics world's ray test now and then reports a
    // ray grazing a box's side within a few hundred-thousandths as a hit far outside the box
    // (10^5 units below); such a hit means nothing was met and reads as none.
    static std::optional<ProbeField::Hit> cast(float x, float z);

    std::optional<engine::Vector3> probe(float x, float z) override;
    void placed(const PlacedProp& prop) override;

    // Spawns a layout's objects and colliders in the current world, as a root object.
    static engine::GameObject* spawnBody(const PieceBody& body, const engine::Vector3& position,
                                         const engine::Quaternion& rotation);
    // Spawns every piece of the plan in its built-in layout.
    static void spawnPlan(const IslandPlan& plan);
};

}  // namespace game
