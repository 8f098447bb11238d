/*
 * Links a behaviour to the current world: a change of the enabled flag is passed on for the world
 * to act on, and routines are started and stopped under the behaviour's own id.
 */
#include "engine/scene/Behaviour.h"

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (World::exists() && gameObject() != nullptr) {
        World::current().refreshLive(*this);
    }
}

bool Behaviour::isLive() const {
    return enabled_ && Component::isLive();
}

RoutineId Behaviour::startRoutine(Routine routine) {
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        Log::error("A routine cannot start on the inactive object " +
                   (gameObject() != nullptr ? gameObject()->name() : std::string("(none)")));
        // The routine is destroyed unrun on return, as a coroutine here starts suspended.
        return {};
    }
    return World::current().routines().start(id(), std::move(routine));
}

void Behaviour::stopRoutine(RoutineId routine) {
    World::current().routines().stop(routine);
}

void Behaviour::stopAllRoutines() {
    World::current().routines().stopAllOf(id());
}

}  // namespace engine
