#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// The short fade to black and back when a fallen character is put back (Respawn), so the jump of
// the view from the water to the respawn point is not seen. Sits on a canvas over the chapter's
// interface whose alpha it drives: black at once, clear again after `seconds`.
class FallFade : public engine::Behaviour {
    ENGINE_COMPONENT(FallFade);

public:
    float seconds = 0.6f;

    void play();

protected:
    void start() override;
    void update() override;

private:
    void show(float alpha);

    float left_ = 0.0f;  // seconds of the fade still to run
};

}  // namespace game
