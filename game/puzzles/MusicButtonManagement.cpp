/*
 * Turns a rune button's press into a short-lived colour in colorClicked and a particle burst on
 * that button. The four handlers differ only in the colour and button they hand to press, which
 * sets the colour, starts the timed reset and then shows the burst. A button reference that is not
 * set loses only the burst; the press still counts.
 */
#include "game/puzzles/MusicButtonManagement.h"

#include "engine/assets/SceneBuilder.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

namespace game {

void MusicButtonManagement::describe(engine::TypeBuilder<MusicButtonManagement>& t) {
    ENGINE_FIELD(t, clickedVFX);
    ENGINE_FIELD(t, btnGreen);
    ENGINE_FIELD(t, btnRed);
    ENGINE_FIELD(t, btnBlue);
    ENGINE_FIELD(t, btnPurple);
    ENGINE_METHOD(t, OnclickRuneGreenBtnDown);
    ENGINE_METHOD(t, OnclickRuneBlueBtnDown);
    ENGINE_METHOD(t, OnclickRuneRedBtnDown);
    ENGINE_METHOD(t, OnclickRunePurpleBtnDown);
}

void MusicButtonManagement::OnclickRuneGreenBtnDown() {
    press("green", btnGreen);
}

void MusicButtonManagement::OnclickRuneBlueBtnDown() {
    press("blue", btnBlue);
}

void MusicButtonManagement::OnclickRuneRedBtnDown() {
    press("red", btnRed);
}

void MusicButtonManagement::OnclickRunePurpleBtnDown() {
    press("purple", btnPurple);
}

void MusicButtonManagement::press(std::string_view colour,
                                  const engine::Ref<engine::GameObject>& button) {
    colorClicked = colour;
    startRoutine(setDefaultAgain());
    if (button) {
        clickedButtonsVfx(*button);
    }
}

// Clears whatever colour is pending when the time is up, not just its own: with green pressed at 0
// s and blue at 0.03 s, green's reset ends blue at 0.05 s.
engine::Routine MusicButtonManagement::setDefaultAgain() {
    co_await engine::WaitForSeconds{kPressSeconds};
    colorClicked = kNoPress;
}

void MusicButtonManagement::clickedButtonsVfx(engine::GameObject& button) {
    if (!clickedVFX) {
        return;
    }
    engine::GameObject* burst = engine::instantiate(clickedVFX, button.transform().position(),
                                                    engine::Quaternion::identity());
    if (burst == nullptr) {
        return;
    }
    burst->transform().setParent(&button.transform(), true);
    burst->transform().setLocalRotation(engine::Quaternion::identity());
    const engine::ParticleSystem* effect = burst->getComponent<engine::ParticleSystem>();
    // The copy goes once its last particle has faded.
    const float lifetime =
        effect != nullptr ? effect->duration() + effect->startLifetimeMax() : 0.0f;
    engine::World::current().destroy(*burst, lifetime);
}

}  // namespace game
