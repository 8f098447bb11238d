#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

class MovementController;

// Footstep sounds of a walking character; its walk clips call Step at the frames a foot lands.
class FootStep : public engine::Behaviour {
    ENGINE_COMPONENT(FootStep);

public:
    // Plays a random footstep clip while the character moves.
    void Step();

protected:
    void awake() override;

private:
    engine::AudioClipRef GetRandomClip() const;

    engine::Ref<engine::AudioSource> _audioSource;
    std::vector<engine::AudioClipRef> audioClip;
    engine::Ref<MovementController> _movementController;
};

}  // namespace game
