/*
 * Turns the object's box into a trigger and shows its first child, both once at start; a missing
 * box or child is simply skipped.
 */
#include "game/mechanisms/ActivatePortal.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void ActivatePortal::describe(engine::TypeBuilder<ActivatePortal>& t) {
    t.require<engine::BoxCollider>();
}

void ActivatePortal::start() {
    if (auto* box = getComponent<engine::BoxCollider>()) {
        box->setIsTrigger(true);
    }
    if (transform().childCount() > 0) {
        transform().child(0)->gameObject()->setActive(true);
    }
}

}  // namespace game
