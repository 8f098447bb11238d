/*
 * Passes a button press on to the wired emitter by raising its canRotate flag; with no emitter set
 * the press is dropped.
 */
#include "game/mechanisms/LaserUIController.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void LaserUIController::describe(engine::TypeBuilder<LaserUIController>& t) {
    ENGINE_FIELD(t, laserControl);
    ENGINE_METHOD(t, RotateLaser);
}

void LaserUIController::RotateLaser() {
    if (LaserControl* emitter = laserControl.get()) {
        emitter->canRotate = true;
    }
}

}  // namespace game
