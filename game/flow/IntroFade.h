#pragma once

#include "engine/animation/Animator.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// The intro panel's fades: it fades in on its first frame once its scene is loaded; the close
// button fades it out, and the end of the fade-out hides it.
class IntroFade : public engine::Behaviour {
    ENGINE_COMPONENT(IntroFade);

public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> canvasIntro;

    // Fires the animator's "FadeOut" trigger.
    void FadeOut();
    // Hides the panel.
    void closeIntro();

protected:
    void start() override;
};

}  // namespace game
