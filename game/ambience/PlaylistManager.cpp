/*
 * Gives each chapter scene its looping track. Both start and a scene change noticed in fixedUpdate
 * lead to startTrack, which looks the scene up in the table, hands the clip to the audio source
 * and launches the fade routine. actualScene holds the scene whose track was started last;
 * comparing it with the freshly read name is how a change is noticed.
 */
#include "game/ambience/PlaylistManager.h"

#include <array>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

#include "game/ambience/KeepAlive.h"

namespace game {
namespace {

// The playlist: "Tutorial 01" to "Tutorial 03" and "Chapter 01" to "Chapter 12" run through the
// fifteen tracks once, "Chapter 13" to "Chapter 27" again, "Chapter 28" on start a third pass.
constexpr std::array<std::pair<std::string_view, int>, 36> kTrackOfScene{{
    {"Tutorial 01", 0}, {"Chapter 13", 0},  {"Chapter 28", 0},  {"Tutorial 02", 1},
    {"Chapter 14", 1},  {"Chapter 29", 1},  {"Tutorial 03", 2}, {"Chapter 15", 2},
    {"Chapter 30", 2},  {"Chapter 01", 3},  {"Chapter 16", 3},  {"Chapter 31", 3},
    {"Chapter 02", 4},  {"Chapter 17", 4},  {"Chapter 32", 4},  {"Chapter 03", 5},
    {"Chapter 18", 5},  {"Chapter 33", 5},  {"Chapter 04", 6},  {"Chapter 19", 6},
    {"Chapter 05", 7},  {"Chapter 20", 7},  {"Chapter 06", 8},  {"Chapter 21", 8},
    {"Chapter 07", 9},  {"Chapter 22", 9},  {"Chapter 08", 10}, {"Chapter 23", 10},
    {"Chapter 09", 11}, {"Chapter 24", 11}, {"Chapter 10", 12}, {"Chapter 25", 12},
    {"Chapter 11", 13}, {"Chapter 26", 13}, {"Chapter 12", 14}, {"Chapter 27", 14},
}};

}  // namespace

void PlaylistManager::describe(engine::TypeBuilder<PlaylistManager>& t) {
    ENGINE_FIELD(t, clips);
    ENGINE_FIELD(t, index);
    ENGINE_FIELD(t, actualScene);
}

// Names must match exactly, zero padding included: "Chapter 16" gives 3, while "Chapter 1" is not
// listed and falls through to 0, the track of "Tutorial 01".
int PlaylistManager::ChooseClip(std::string_view name) {
    for (const auto& [scene, track] : kTrackOfScene) {
        if (scene == name) {
            return track;
        }
    }
    return 0;
}

engine::AudioClipRef PlaylistManager::GetClip(int at) const {
    if (at < 0 || static_cast<std::size_t>(at) >= clips.size()) {
        return nullptr;
    }
    return clips[static_cast<std::size_t>(at)];
}

void PlaylistManager::start() {
    animator = getComponent<engine::Animator>();
    audioSource = getComponent<engine::AudioSource>();
    // A short list is only logged: with 10 clips, tracks 10 to 14 come back from GetClip as null.
    if (clips.size() < kTracks) {
        engine::Log::error("PlaylistManager on \"" + gameObject()->name() + "\": clips holds " +
                           std::to_string(clips.size()) + " tracks, the playlist needs " +
                           std::to_string(kTracks));
    }
    if (audioSource) {
        audioSource->setLoop(true);
    }
    // Must be set before startTrack, which picks the track from sceneName.
    sceneName = KeepAlive::scene();
    startTrack();
}

// In a menu scene the chapter music is on its way out (DontDestroyGameMusic): no new track.
void PlaylistManager::fixedUpdate() {
    sceneName = KeepAlive::scene();
    if (sceneName != actualScene && !KeepAlive::isMenuScene(sceneName)) {
        startTrack();
    }
}

void PlaylistManager::startTrack() {
    index = ChooseClip(sceneName);
    // Recorded even without an audio source, otherwise fixedUpdate would start the track and a new
    // fade on every physics step.
    actualScene = sceneName;
    if (audioSource) {
        audioSource->setClip(GetClip(index));
        audioSource->play();
    }
    startRoutine(fade());
}

engine::Routine PlaylistManager::fade() {
    if (animator) {
        animator->setBool("fadeOut", true);
    }
    co_await engine::WaitForSeconds{kFadeSeconds};
    // Tested again because ten seconds have passed since the first test.
    if (animator) {
        animator->setBool("fadeOut", false);
    }
}

}  // namespace game
