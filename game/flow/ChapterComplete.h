#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

// The moment a chapter is complete: a chime and a bright flash over the screen, which a chapter's
// exit (SceneChange, FinalSceneChange, on the same object) plays once the progress is saved and
// before the advertisement and the load screen. The flash is a canvas whose alpha this drives:
// clear, up to `peak` at once, then fading for the rest of `seconds`.
class ChapterComplete : public engine::Behaviour {
    ENGINE_COMPONENT(ChapterComplete);

public:
    engine::Ref<engine::Canvas> flash;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipRef clip;
    float seconds = 0.8f;  // how long the moment lasts before the exit goes on
    float peak = 0.85f;    // the flash's strongest alpha

    // Starts the chime and the flash; the exit waits `seconds` before it goes on.
    void play();
    // The moment of the exit on this object, to be awaited: it ends at once when there is none.
    static engine::Routine playOn(engine::GameObject& exit);
    bool playing() const { return left_ > 0.0f; }

protected:
    void start() override;
    void update() override;

private:
    void show(float alpha);

    float left_ = 0.0f;  // seconds of the moment still to run
};

}  // namespace game
