#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {
struct RaycastHit;
class Transform;
}  // namespace engine

namespace game {

// Where a hop or a fall will come down: while its character (the object's parent) is in the air,
// a ring lies on the first surface that the character's path meets, its velocity carried on under
// gravity, so a player sees from the isometric view whether a hop over a gap reaches the other
// side. Sits on a child of the character that carries the ring's renderer; hidden while the
// character stands on something and when its path meets nothing.
class LandingMark : public engine::Behaviour {
    ENGINE_COMPONENT(LandingMark);

public:
    // Above the surface straight below, the character is in the air.
    float airborneHeight = 0.25f;
    // How many seconds of the path are followed.
    float lookAhead = 3.0f;

protected:
    void fixedUpdate() override;
    void update() override;

private:
    bool inTheAir(const engine::Transform& character) const;
    // The first surface the path from feet meets, with the velocity and the scene's gravity.
    bool landing(const engine::Transform& character, const engine::Vector3& feet,
                 engine::RaycastHit& hit) const;
    // Where a path that struck a wall comes down: straight below the point it struck.
    bool downFrom(const engine::Transform& character, engine::RaycastHit& hit) const;
    void show(bool shown);

    // The character's velocity over the last physics step, measured from where it went: the
    // stick moves a character by placing it, which its body's velocity does not show.
    engine::Vector3 velocity_;
    engine::Vector3 lastPosition_;
    bool measured_ = false;
};

}  // namespace game
