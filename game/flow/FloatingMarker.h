#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A beacon over a place the player is to find (a chapter's exit, a portal): it bobs gently up and
// down around where it was placed and turns slowly about the vertical, so it catches the eye
// from any view and at any zoom.
class FloatingMarker : public engine::Behaviour {
    ENGINE_COMPONENT(FloatingMarker);

public:
    float height = 0.25f;     // metres above and below its place
    float period = 1.6f;      // seconds for one bob
    float turnSpeed = 90.0f;  // degrees a second

protected:
    void start() override;
    void update() override;

private:
    engine::Vector3 place_;
    float phase_ = 0.0f;  // seconds into the bob
    float yaw_ = 0.0f;
};

}  // namespace game
