#pragma once

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

class MovementController;

// Footstep sounds of a walking character; its walk clips call Step at the frames a foot lands.
class FootStep : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<FootStep>& t);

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
