/*
 * Plays a random footstep each time Step is called from outside, provided the character is moving.
 * The movement amount comes from the MovementController on the same object, and the one audio
 * source is reused for every step, so a new step replaces the clip of the last.
 */
#include "game/characters/FootStep.h"

#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/characters/MovementController.h"

namespace game {

void FootStep::describe(engine::TypeBuilder<FootStep>& t) {
    ENGINE_FIELD(t, audioClip);
    ENGINE_METHOD(t, Step);
    t.require<engine::AudioSource>();
    t.require<MovementController>();
}

void FootStep::awake() {
    _audioSource = getComponent<engine::AudioSource>();
    _movementController = getComponent<MovementController>();
    const std::string where = "FootStep on \"" + gameObject()->name() + "\": ";
    if (audioClip.empty()) {
        engine::Log::error(where + "audioClip is empty, so footsteps stay silent");
    }
}

void FootStep::Step() {
    const MovementController* movement = _movementController.get();
    engine::AudioSource* source = _audioSource.get();
    // A zero amount means the stick is at rest, so a step called while the character stands still
    // stays silent.
    if (movement == nullptr || source == nullptr || movement->_movementAmount == 0.0f) {
        return;
    }
    // The source is touched only once there is a clip; an empty list leaves it as it was.
    if (engine::AudioClipRef clip = GetRandomClip()) {
        source->setClip(std::move(clip));
        source->play();
    }
}

// Every clip of the list can play, the last one included.
engine::AudioClipRef FootStep::GetRandomClip() const {
    if (audioClip.empty()) {
        return nullptr;
    }
    return audioClip[static_cast<std::size_t>(
        engine::Random::range(0, static_cast<int>(audioClip.size())))];
}

}  // namespace game
