#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Plays a clip, and one-shot clips on top of it. Positions run on a virtual clock that the
// AudioSystem advances with game time, so headless runs and tests behave like a sound device
// would: a source that does not loop stops at the clip's end and then reads position 0. Where a
// sound device plays the clip, the clock follows what the listener hears of it (MediaClock).
// Disabling the source (or deactivating its object) stops it.
class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource);

public:
    const AudioClipRef& clip() const { return clip_; }
    // Changing the clip stops what was playing and rewinds.
    void setClip(AudioClipRef clip);

    // Starts the clip from the current position (0 after a stop or the clip's end, where
    // setTime put it, or the spot of a pause); while already playing, starts it again from the
    // beginning. A source without a clip stays silent.
    void play();
    // Stops the clip and every one-shot, and rewinds.
    void stop();
    // Holds the clip and the one-shots where they are until unPause() or play().
    void pause();
    void unPause() { paused_ = false; }
    // Plays clip once on top of whatever the source plays, at volumeScale of its volume; quick
    // repeats overlap.
    void playOneShot(AudioClipRef clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot plays (muted sources play too, silently).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Playback position of the clip in seconds: with a sound device, the spot the listener hears.
    float time() const { return time_; }
    // Moves the playback position, kept within the clip.
    void setTime(float seconds);
    // How often the game put the clip somewhere (a start, a restart, setTime, a new clip): a
    // sound device that follows this source seeks when the count changes, and only then.
    std::uint64_t seeks() const { return seeks_; }
    // Puts the clock where the device is heard, wrapped into a looping clip and otherwise kept
    // within it; not a seek.
    void followDevice(float seconds);

    bool loop() const { return loop_; }
    void setLoop(bool value) { loop_ = value; }
    bool mute() const { return mute_; }
    void setMute(bool value) { mute_ = value; }
    float volume() const { return volume_; }
    // Kept within 0..1.
    void setVolume(float value);
    bool playOnAwake() const { return playOnAwake_; }
    std::size_t oneShotsPlaying() const { return oneShots_.size(); }

    struct OneShot {
        AudioClipRef clip;
        float volumeScale;
        float remaining;
    };
    // For a sound device that follows this source: whether the clip itself plays (not counting
    // one-shots or a pause), the one-shots still playing in the order they started, and how many
    // were ever started (so the device can tell which are new).
    bool clipPlaying() const { return playing_ && !paused_; }
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    std::uint64_t oneShotsStarted() const { return oneShotsStarted_; }

    // One step of the virtual clock; the AudioSystem calls it every frame for live sources.
    void advance(float deltaTime);

    // The live sources, in the order they went live; entries read null once destroyed.
    static const std::vector<Ref<AudioSource>>& liveSources();
    // Forgets every source, for an engine context that starts afresh.
    static void forgetSources();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void advanceOneShots(float deltaTime);

    AudioClipRef clip_;
    bool playOnAwake_ = false;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    bool playing_ = false;  // the clip (not the one-shots) is playing or paused mid-way
    bool paused_ = false;
    float time_ = 0.0f;
    std::uint64_t seeks_ = 0;
    std::vector<OneShot> oneShots_;
    std::uint64_t oneShotsStarted_ = 0;
};

}  // namespace engine
