#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Plays a video clip, named by its resource path, into the interface. Headless runs keep only
// the state: which clip is set, whether it plays, and for how long it has played.
class VideoPlayer : public Behaviour {
    ENGINE_COMPONENT(VideoPlayer);

public:
    const std::string& clip() const { return clip_; }
    bool hasClip() const { return !clip_.empty(); }
    // Sets the clip and rewinds; with playOnAwake set the new clip starts at once.
    void setClip(std::string path);
    // Removes the clip; nothing plays.
    void clearClip() { setClip({}); }

    // Starts the clip from the beginning; without a clip nothing plays.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    bool playOnAwake() const { return playOnAwake_; }
    // Seconds played since play().
    float time() const { return time_; }

protected:
    void onEnable() override;
    void onDisable() override { stop(); }
    void update() override;

private:
    std::string clip_;
    bool playOnAwake_ = false;
    bool loop_ = false;
    bool playing_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
