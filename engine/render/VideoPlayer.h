#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/render/VideoClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace engine {

// Plays a video clip, named by its resource path ("Tips/Box" is video/Tips/Box.webm), into an
// interface image (targetImage, else the Image on its own object). Its clock runs on game time:
// a looping clip wraps at its length and counts its laps, one that does not loop stops there and
// reports its end. Headless runs keep only this state (the length comes from the file's header);
// in a window a decoder follows the player and hands the frames due to the image. A clip that
// cannot be read (missing, damaged, cut short) is logged naming the file and does not play.
class VideoPlayer : public Behaviour {
    ENGINE_COMPONENT(VideoPlayer);

public:
    const std::string& clip() const { return clip_; }
    bool hasClip() const { return !clip_.empty(); }
    // The clip's file, length and size; null without a clip or when it cannot be read.
    const VideoClipRef& clipInfo() const { return info_; }
    // Sets the clip and rewinds; with playOnAwake set the new clip starts at once.
    void setClip(std::string path);
    // Removes the clip; nothing plays.
    void clearClip() { setClip({}); }

    // Starts the clip from the beginning; without a readable clip nothing plays.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    void setLooping(bool value) { loop_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    // Seconds into the clip.
    float time() const { return time_; }
    // The clip's length in seconds; 0 without a readable clip.
    float length() const { return info_ ? info_->length() : 0.0f; }
    // Times a looping clip has wrapped since play().
    int laps() const { return laps_; }
    // A clip that does not loop has played to its end (until the next play or clip).
    bool reachedEnd() const { return reachedEnd_; }
    // How often play() started the clip from the beginning: a decoder that follows starts over
    // when the count changes.
    std::uint64_t starts() const { return starts_; }
    // Why the clip cannot be played, naming its file; empty when it can.
    const std::string& failure() const { return failure_; }
    // The decoder found the clip's file faulty: logged, and the player stops.
    void fail(const std::string& why);
    // The image that shows the frames.
    Image* targetImage() const;

    // The live players, in the order they went live; entries read null once destroyed.
    static const std::vector<Ref<VideoPlayer>>& livePlayers();
    // Forgets every player, for an engine context that starts afresh.
    static void forgetPlayers();

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void loadClip();

    std::string clip_;
    bool playOnAwake_ = false;
    bool loop_ = false;
    Ref<Image> targetImage_;
    VideoClipRef info_;
    std::string failure_;
    bool playing_ = false;
    bool reachedEnd_ = false;
    float time_ = 0.0f;
    int laps_ = 0;
    std::uint64_t starts_ = 0;
};

}  // namespace engine
