/*
 * Shows the pressed flag of the PressButton on the same object as the height and tint of the top.
 * The resting values are read once at start-up, and update writes only when the flag differs from
 * what is shown.
 */
#include "game/mechanisms/PlateLook.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

#include "game/mechanisms/PressButton.h"

namespace game {

void PlateLook::describe(engine::TypeBuilder<PlateLook>& t) {
    ENGINE_FIELD(t, top);
    ENGINE_FIELD(t, pressedDepth);
    ENGINE_FIELD(t, pressedTint);
    t.require<PressButton>();
}

void PlateLook::start() {
    button_ = gameObject()->getComponent<PressButton>();
    if (!top) {
        return;
    }
    restingTop_ = top->transform().localPosition();
    if (const auto* renderer = top->getComponent<engine::MeshRenderer>()) {
        restingTint_ = renderer->tint();
    }
}

void PlateLook::update() {
    const bool pressed = button_ && button_->buttonIsPressed;
    if (!top || pressed == shownPressed_) {
        return;
    }
    shownPressed_ = pressed;
    // Measured from the stored resting position, so repeated presses do not add up: from local y
    // 0.10 the top goes to 0.04 and back to 0.10.
    top->transform().setLocalPosition(restingTop_ -
                                      engine::Vector3{0.0f, pressed ? pressedDepth : 0.0f, 0.0f});
    if (auto* renderer = top->getComponent<engine::MeshRenderer>()) {
        renderer->setTint(pressed ? pressedTint : restingTint_);
    }
}

}  // namespace game
