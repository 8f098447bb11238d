#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSystem::beginFrame(float deltaTime) {
    // Advancing a source never changes the list of live sources.
    for (const Ref<AudioSource>& source : AudioSource::liveSources()) {
        if (AudioSource* live = source.get()) {
            live->advance(deltaTime);
        }
    }
}

}  // namespace engine
