#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A thin dark lip along the four top edges of a ground block (a box scaled to its size), so a
// player sees where the island or the bridge ends before stepping off. The lip is only drawn:
// it has no collider, and it keeps its width and height whatever the block's scale. A side where
// another rimmed block goes on at about the same height gets none.
class GroundRim : public engine::Behaviour {
    ENGINE_COMPONENT(GroundRim);

public:
    float width = 0.07f;
    float height = 0.1f;
    engine::MaterialRef material;

protected:
    void start() override;

private:
    // Whether another rimmed block's ground lies at the block's top just past this edge point (in
    // the block's own units).
    bool groundContinues(const engine::Vector3& edge) const;
    // One side's lip, in the block's own units: centre and size.
    void addLip(const engine::Vector3& centre, const engine::Vector3& size);
};

}  // namespace game
