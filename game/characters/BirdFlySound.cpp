/*
 * Plays the bird's movement sounds when Fly or MoveBird is called by name from outside. Both read
 * the movement amount that MovementController last stored and use it to decide whether their sound
 * fits the current pace. Whatever they choose goes through play, which swaps the clip on the
 * single audio source.
 */
#include "game/characters/BirdFlySound.h"

#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/characters/MovementController.h"

namespace game {

void BirdFlySound::describe(engine::TypeBuilder<BirdFlySound>& t) {
    ENGINE_FIELD(t, MoveBirdClip);
    ENGINE_FIELD(t, audioClip);
    ENGINE_METHOD(t, Fly);
    ENGINE_METHOD(t, MoveBird);
    t.require<engine::AudioSource>();
    t.require<MovementController>();
}

void BirdFlySound::awake() {
    _audioSource = getComponent<engine::AudioSource>();
    _movementController = getComponent<MovementController>();
    const std::string where = "BirdFlySound on \"" + gameObject()->name() + "\": ";
    if (audioClip.empty()) {
        engine::Log::error(where + "audioClip is empty, so wing beats stay silent");
    }
}

void BirdFlySound::Fly() {
    const MovementController* movement = _movementController.get();
    if (movement == nullptr || _audioSource.get() == nullptr) {
        return;
    }
    // Exactly 0.5 plays neither sound, since Fly needs more and MoveBird needs less.
    if (movement->_movementAmount != 0.0f && movement->_movementAmount > 0.5f) {
        play(GetRandomClip());
    }
}

void BirdFlySound::MoveBird() {
    const MovementController* movement = _movementController.get();
    if (movement == nullptr) {
        return;
    }
    // The zero test matters here: a bird at rest would otherwise pass as slower than 0.5 and make
    // a sound.
    if (movement->_movementAmount != 0.0f && movement->_movementAmount < 0.5f) {
        play(MoveBirdClip);
    }
}

void BirdFlySound::play(engine::AudioClipRef clip) {
    engine::AudioSource* source = _audioSource.get();
    // A null clip, such as the one an empty list yields, leaves the source untouched, so a sound
    // already playing goes on.
    if (source == nullptr || clip == nullptr) {
        return;
    }
    source->setClip(std::move(clip));
    source->play();
}

// Every clip of the list can play, the last one included.
engine::AudioClipRef BirdFlySound::GetRandomClip() const {
    // An empty list has no index to draw, so it must return before the random pick.
    if (audioClip.empty()) {
        return nullptr;
    }
    return audioClip[static_cast<std::size_t>(
        engine::Random::range(0, static_cast<int>(audioClip.size())))];
}

}  // namespace game
