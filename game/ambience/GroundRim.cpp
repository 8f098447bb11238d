#include "game/ambience/GroundRim.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include "game/core/FieldChecks.h"

namespace game {
namespace {

// How far the lip reaches into the block and above its top, so no face of the lip lies in a face
// of the block (which would flicker).
constexpr float kOverlap = 0.01f;
// How far above and below the block's top an edge looks for ground that goes on past it (the end
// of a bridge on an island, two blocks side by side): that side gets no lip.
constexpr float kNeighbourReach = 0.15f;

}  // namespace

void GroundRim::describe(engine::TypeBuilder<GroundRim>& t) {
    ENGINE_FIELD(t, width, checks::positive);
    ENGINE_FIELD(t, height, checks::positive);
    ENGINE_FIELD(t, material);
}

void GroundRim::start() {
    const engine::Vector3 scale = transform().lossyScale();
    if (scale.x <= 0.0f || scale.y <= 0.0f || scale.z <= 0.0f) {
        return;
    }
    // In the unit box's units: the lip's thickness along each axis and how far out its centre lies.
    const engine::Vector3 thick{width / scale.x, height / scale.y, width / scale.z};
    const float y = 0.5f + kOverlap / scale.y - thick.y * 0.5f;
    const float outX = 0.5f + (width * 0.5f - kOverlap) / scale.x;
    const float outZ = 0.5f + (width * 0.5f - kOverlap) / scale.z;
    const float longX = 1.0f + 2.0f * (width - kOverlap) / scale.x;
    for (const float side : {-1.0f, 1.0f}) {
        if (!groundContinues({side * outX, 0.5f, 0.0f})) {
            addLip({side * outX, y, 0.0f}, {thick.x, thick.y, 1.0f});
        }
        if (!groundContinues({0.0f, 0.5f, side * outZ})) {
            addLip({0.0f, y, side * outZ}, {longX, thick.y, thick.z});
        }
    }
}

bool GroundRim::groundContinues(const engine::Vector3& edge) const {
    const engine::Vector3 above =
        transform().transformPoint(edge) + engine::Vector3::up() * kNeighbourReach;
    engine::RaycastHit hit;
    return engine::Physics::raycast(above, engine::Vector3::down(), 2.0f * kNeighbourReach, hit) &&
           hit.collider->gameObject() != gameObject() &&
           hit.collider->gameObject()->getComponent<GroundRim>() != nullptr;
}

void GroundRim::addLip(const engine::Vector3& centre, const engine::Vector3& size) {
    engine::GameObject* lip = engine::World::current().createObject("Rim", &transform());
    lip->transform().setLocalPosition(centre);
    lip->transform().setLocalScale(size);
    auto* renderer = lip->addComponent<engine::MeshRenderer>();
    renderer->setMesh("box");
    renderer->setMaterial(material);
    renderer->setCastShadows(false);
}

}  // namespace game
