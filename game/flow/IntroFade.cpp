/*
 * Drives the intro panel through animator triggers; FadeOut() only starts the animation, and the
 * panel stays active until closeIntro() is called separately.
 */
#include "game/flow/IntroFade.h"

#include "engine/assets/SceneManager.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void IntroFade::describe(engine::TypeBuilder<IntroFade>& t) {
    ENGINE_FIELD(t, animator);
    ENGINE_FIELD(t, canvasIntro);
    ENGINE_METHOD(t, FadeOut);
    ENGINE_METHOD(t, closeIntro);
}

void IntroFade::start() {
    // No fade-in is triggered while the active scene has no name.
    if (animator && !engine::SceneManager::current().activeSceneName().empty()) {
        animator->setTrigger("FadeIn");
    }
}

void IntroFade::FadeOut() {
    if (animator) {
        animator->setTrigger("FadeOut");
    }
}

void IntroFade::closeIntro() {
    if (canvasIntro) {
        canvasIntro->setActive(false);
    }
}

}  // namespace game
