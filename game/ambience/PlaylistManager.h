#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"

namespace game {

// The chapter music: picks the track of the active scene from a fixed table and starts it, and
// starts it again whenever the active scene's name changes (reloading a chapter keeps it going).
// Each start raises the animator's "fadeOut" for ten seconds; the object's animation does the fade.
class PlaylistManager : public engine::Behaviour {
    ENGINE_COMPONENT(PlaylistManager);

public:
    static constexpr int kTracks = 15;
    static constexpr float kFadeSeconds = 10.0f;

    // The track of a scene: the table of the chapters, track 0 for any scene it does not list.
    static int ChooseClip(std::string_view sceneName);
    // The clip at index, or null when clips has none there.
    engine::AudioClipRef GetClip(int index) const;

    std::vector<engine::AudioClipRef> clips;
    engine::Ref<engine::AudioSource> audioSource;
    int index = 0;
    std::string sceneName;
    std::string actualScene;
    engine::Ref<engine::Animator> animator;

protected:
    void start() override;
    void fixedUpdate() override;

private:
    void startTrack();
    engine::Routine fade();
};

}  // namespace game
