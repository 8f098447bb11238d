#include "game/flow/ExitPointer.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

#include "game/characters/MovementController.h"
#include "game/characters/SurfaceCast.h"
#include "game/core/FieldChecks.h"

namespace game {

namespace {

// The ground under the arrow is looked for from this far above the character's feet to as far
// below them, so the arrow lies on a step up or down.
constexpr float kGroundSearch = 1.0f;
// Lifted off the ground so the arrow never fights with it for depth.
constexpr float kLift = 0.04f;

}  // namespace

void ExitPointer::describe(engine::TypeBuilder<ExitPointer>& t) {
    ENGINE_FIELD(t, showBeyond, checks::positive);
    ENGINE_FIELD(t, distance, checks::positive);
    t.require<engine::MeshRenderer>();
}

void ExitPointer::update() {
    const engine::Transform* exit = transform().parent();
    const engine::GameObject* character = MovementController::characterUnderControl();
    if (exit == nullptr || character == nullptr) {
        show(false);
        return;
    }
    const engine::Vector3 feet = character->transform().position();
    engine::Vector3 way = exit->position() - feet;
    way.y = 0.0f;
    if (way.magnitude() <= showBeyond) {
        show(false);
        return;
    }
    way = way.normalized();
    engine::Vector3 at = feet + way * distance;
    engine::RaycastHit ground;
    if (SurfaceCast::pastCharacter(character->transform(),
                                   at + engine::Vector3::up() * kGroundSearch,
                                   engine::Vector3::down(), 2.0f * kGroundSearch, ground)) {
        at.y = ground.point.y;
    }
    transform().setPositionAndRotation(
        at + engine::Vector3::up() * kLift,
        engine::Quaternion::lookRotation(way, engine::Vector3::up()));
    show(true);
}

void ExitPointer::show(bool shown) {
    getComponent<engine::MeshRenderer>()->setEnabled(shown);
}

}  // namespace game
