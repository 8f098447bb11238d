#include "engine/render/VideoPlayer.h"

#include "engine/time/Time.h"

namespace engine {

void VideoPlayer::describe(TypeBuilder<VideoPlayer>& t) {
    t.field("clip", &VideoPlayer::clip_)
        .field("playOnAwake", &VideoPlayer::playOnAwake_)
        .field("loop", &VideoPlayer::loop_);
}

void VideoPlayer::setClip(std::string path) {
    clip_ = std::move(path);
    stop();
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
