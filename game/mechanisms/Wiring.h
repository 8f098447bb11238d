#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace game {

// The switching every mechanism does on the components and objects a designer wired to it.
// Unset references are skipped, so optional wiring needs no test at each call.
class Wiring {
public:
    Wiring() = delete;

    // Sets the enabled flag; the start-up step follows on the first frame the component is live.
    static void enable(const engine::Ref<engine::Behaviour>& component) {
        if (engine::Behaviour* c = component.get()) {
            c->setEnabled(true);
        }
    }
    static void disable(const engine::Ref<engine::Behaviour>& component) {
        if (engine::Behaviour* c = component.get()) {
            c->setEnabled(false);
        }
    }
    static void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
        if (engine::GameObject* o = object.get()) {
            o->setActive(active);
        }
    }
};

}  // namespace game
