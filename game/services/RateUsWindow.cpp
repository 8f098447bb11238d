#include "game/services/RateUsWindow.h"

namespace game {

void RateUsWindow::describe(engine::TypeBuilder<RateUsWindow>& t) {
    t.field("rateUsWindow", &RateUsWindow::rateUsWindow)
        .method("openWindow", &RateUsWindow::openWindow)
        .method("closeWindow", &RateUsWindow::closeWindow);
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
