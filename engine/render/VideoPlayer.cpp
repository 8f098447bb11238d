/*
 * Keeps a video clip's playback state: play() and stop() both rewind, and update() adds up the
 * time while playing.
 */
#include "engine/render/VideoPlayer.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace engine {

void VideoPlayer::describe(TypeBuilder<VideoPlayer>& t) {
    ENGINE_FIELD(t, clip_);
    ENGINE_FIELD(t, playOnAwake_);
    ENGINE_FIELD(t, loop_);
}

void VideoPlayer::setClip(std::string path) {
    clip_ = std::move(path);
    stop();
    // A player that is not live yet starts in onEnable() instead; an empty clip stays stopped,
    // since play() checks hasClip().
    if (playOnAwake_ && isLive()) {
        play();
    }
}

void VideoPlayer::play() {
    playing_ = hasClip();
    time_ = 0.0f;
}

void VideoPlayer::stop() {
    playing_ = false;
    time_ = 0.0f;
}

void VideoPlayer::onEnable() {
    if (playOnAwake_) {
        play();
    }
}

void VideoPlayer::update() {
    if (playing_) {
        time_ += Time::deltaTime();
    }
}

}  // namespace engine
