#include "game/mechanisms/ActivatePortal.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"

void ActivatePortal::start() {
    if (auto* box = getComponent<engine::BoxCollider>()) {
        box->setIsTrigger(true);
    } else {
        engine::Log::error("ActivatePortal on \"" + gameObject()->name() +
                           "\": the object has no BoxCollider");
    }
    if (transform().childCount() > 0) {
        transform().child(0)->gameObject()->setActive(true);
    }
}
