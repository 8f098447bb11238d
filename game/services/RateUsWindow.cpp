/*
 * Switches the rate-us window object on and off for the methods bound in the scene, and does
 * nothing while no window is assigned.
 */
#include "game/services/RateUsWindow.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void RateUsWindow::describe(engine::TypeBuilder<RateUsWindow>& t) {
    ENGINE_FIELD(t, rateUsWindow);
    ENGINE_METHOD(t, openWindow);
    ENGINE_METHOD(t, closeWindow);
}

void RateUsWindow::openWindow() {
    if (rateUsWindow) {
        rateUsWindow->setActive(true);
    }
}

void RateUsWindow::closeWindow() {
    if (rateUsWindow) {
        rateUsWindow->setActive(false);
    }
}

}  // namespace game
