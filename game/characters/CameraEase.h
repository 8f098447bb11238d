#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Eases what the main camera shows of the rig's quick vertical jumps. The rig (CameraFollowPlayer)
// jumps with the character every frame, so each hop or step would shake the view; this component,
// on the camera under the rig, lets the camera lag behind such a jump in height only and settle
// back on its place under the rig within a fraction of a second. Jumps taller than maxEased
// (a respawn, a portal, a hand-over to the other character) are followed at once. Only the
// camera's position is touched, never its rotation, so the yaw that steering reads, the rig's yaw
// and the zoom stay as they are.
class CameraEase : public engine::Behaviour {
    ENGINE_COMPONENT(CameraEase);

public:
    // Seconds for the lag to shrink to about a third.
    float settleTime = 0.08f;
    // Height changes of the rig above this many metres in a frame are not eased.
    float maxEased = 1.5f;

protected:
    void start() override;
    void update() override;

private:
    engine::Vector3 rest_;  // the camera's place under the rig, from the scene data
    float lag_ = 0.0f;      // how far below (negative) or above the rig's height the camera shows
    float lastRigHeight_ = 0.0f;
};

}  // namespace game
