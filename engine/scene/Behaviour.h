#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Collider;
class Collider2D;
struct Collision;

// A component with an enabled flag that the world ticks while it is live. The game's components
// derive from it; so do the engine's switchable components (lights, audio sources, colliders).
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // Enabling only records the flag while the object is inactive; the start-up step waits
    // until the component is live. Disabling stops ticks but not routines.
    void setEnabled(bool enabled);
    bool isLive() const override;
    bool hasStarted() const { return started_; }

    // Runs the routine at once up to its first wait. Deactivating or destroying this object
    // stops it; disabling this component does not.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Physics reactions reach a behaviour whether or not it is enabled, while its object is active.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}

protected:
    // The start-up step: once, on the first frame the component is live, before its first tick.
    virtual void start() {}
    // The frame and physics ticks. The base versions note that the class has no tick of that
    // kind, so the world stops calling it: an override never calls them.
    virtual void update() { ticksFrames_ = false; }
    virtual void fixedUpdate() { ticksPhysics_ = false; }

private:
    friend class World;

    bool enabled_ = true;
    bool started_ = false;
    bool queuedForStart_ = false;
    bool ticksFrames_ = true;   // until the base update() is reached
    bool ticksPhysics_ = true;  // until the base fixedUpdate() is reached
    std::size_t tickSlot_ = 0;  // index in the world's tick list, valid once awake
};

}  // namespace engine
