#include "game/characters/LandingMark.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

#include "game/characters/SurfaceCast.h"
#include "game/core/FieldChecks.h"

namespace game {
namespace {

// Above the feet, so the rays start inside the character rather than under the ground.
constexpr float kRayStart = 0.1f;
// Over the contact shadow, so the two never fight for depth.
constexpr float kLift = 0.03f;
// The path is followed in pieces this long.
constexpr float kPathStep = 1.0f / 30.0f;
// A surface tilted less than this (its normal's height) is one to land on; steeper is a wall.
constexpr float kStandable = 0.5f;
// How far below a struck wall the ground is looked for.
constexpr float kDropReach = 40.0f;
// A step longer than this was a teleport (a respawn, a portal), not a motion.
constexpr float kLongestStep = 1.0f;

}  // namespace

void LandingMark::describe(engine::TypeBuilder<LandingMark>& t) {
    ENGINE_FIELD(t, airborneHeight, checks::positive);
    ENGINE_FIELD(t, lookAhead, checks::positive);
    t.require<engine::MeshRenderer>();
}

void LandingMark::fixedUpdate() {
    const engine::Transform* character = transform().parent();
    if (character == nullptr) {
        return;
    }
    const engine::Vector3 at = character->position();
    const engine::Vector3 step = at - lastPosition_;
    velocity_ = measured_ && step.magnitude() <= kLongestStep
                    ? step / engine::Time::fixedDeltaTime()
                    : engine::Vector3::zero();
    lastPosition_ = at;
    measured_ = true;
}

void LandingMark::update() {
    const engine::Transform* character = transform().parent();
    engine::RaycastHit hit;
    if (character == nullptr || !inTheAir(*character) ||
        !landing(*character, character->position(), hit)) {
        show(false);
        return;
    }
    transform().setPositionAndRotation(
        hit.point + hit.normal * kLift,
        engine::Quaternion::fromToRotation(engine::Vector3::up(), hit.normal));
    show(true);
}

bool LandingMark::inTheAir(const engine::Transform& character) const {
    const engine::Vector3 feet = character.position();
    engine::RaycastHit below;
    return !SurfaceCast::pastCharacter(character, feet + engine::Vector3::up() * kRayStart,
                                       engine::Vector3::down(), kRayStart + airborneHeight, below);
}

bool LandingMark::landing(const engine::Transform& character, const engine::Vector3& feet,
                          engine::RaycastHit& hit) const {
    const engine::Vector3 gravity = engine::Physics::gravity();
    engine::Vector3 from = feet;
    for (float t = kPathStep; t <= lookAhead + 1e-4f; t += kPathStep) {
        const engine::Vector3 to = feet + velocity_ * t + gravity * (0.5f * t * t);
        const engine::Vector3 piece = to - from;
        if (SurfaceCast::pastCharacter(character, from, piece, piece.magnitude(), hit)) {
            return hit.normal.y >= kStandable || downFrom(character, hit);
        }
        from = to;
    }
    return false;
}

bool LandingMark::downFrom(const engine::Transform& character, engine::RaycastHit& hit) const {
    const engine::Vector3 offWall =
        hit.point + engine::Vector3(hit.normal.x, 0.0f, hit.normal.z) * (2.0f * kLift);
    return SurfaceCast::pastCharacter(character, offWall, engine::Vector3::down(), kDropReach,
                                      hit) &&
           hit.normal.y >= kStandable;
}

void LandingMark::show(bool shown) {
    getComponent<engine::MeshRenderer>()->setEnabled(shown);
}

}  // namespace game
