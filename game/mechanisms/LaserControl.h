#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A laser emitter that turns by quarter turns through the headings 90, 180, 270 and 0. A press
// (canRotate) blends it towards the next heading on every physics step while its turning sound
// plays; close to it, the turn settles exactly onto the heading.
class LaserControl : public engine::Behaviour {
    ENGINE_COMPONENT(LaserControl);

public:
    // Above this dot product of target and orientation (either sign) a turn counts as arrived.
    static constexpr float kArrivedDot = 0.9999f;

    bool canRotate = false;
    // The blend rate per second of a turn, and the longest time into the turning sound that a
    // turn may last.
    float timeToRotate = 3.0f;
    // The heading of the current step of the cycle 90 -> 180 -> -90 -> 0; a value outside the
    // cycle stays as it is.
    float rotationDegree = 90.0f;

    // Stops the turning sound and advances the heading cycle; from 0 it first snaps the emitter
    // onto heading 0.
    void nextAngle();

protected:
    void start() override;
    void fixedUpdate() override;

private:
    void turn();
    void stopSound();

    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace game
