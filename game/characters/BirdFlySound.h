#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

class MovementController;

// The bird's wing and hop sounds; its clips call Fly and MoveBird at chosen frames.
class BirdFlySound : public engine::Behaviour {
    ENGINE_COMPONENT(BirdFlySound);

public:
    // A random wing beat while the bird runs (movement above 0.5).
    void Fly();
    // The slow-movement clip while the bird walks (movement below 0.5).
    void MoveBird();

protected:
    void awake() override;

private:
    engine::AudioClipRef GetRandomClip() const;
    void play(engine::AudioClipRef clip);

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<MovementController> _movementController;
    engine::AudioClipRef MoveBirdClip;
    std::vector<engine::AudioClipRef> audioClip;
};

}  // namespace game
