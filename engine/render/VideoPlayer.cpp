/*
 * Keeps the playback clock of a clip, which update() moves on by the frame's time while playing.
 * Enabling loads the clip if needed and may start it; disabling rewinds it. Every start goes
 * through stop(), so time, laps and the end flag begin afresh, and a failure blocks play() until
 * setClip() loads again.
 */
#include "engine/render/VideoPlayer.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::vector<Ref<VideoPlayer>>& livePlayerList() {
    static std::vector<Ref<VideoPlayer>> players;
    return players;
}

}  // namespace

void VideoPlayer::describe(TypeBuilder<VideoPlayer>& t) {
    ENGINE_FIELD(t, clip_);
    ENGINE_FIELD(t, playOnAwake_);
    ENGINE_FIELD(t, loop_);
    ENGINE_FIELD(t, targetImage_);
}

void VideoPlayer::setClip(std::string path) {
    clip_ = std::move(path);
    stop();
    loadClip();
    if (playOnAwake_ && isLive()) {
        play();
    }
}

void VideoPlayer::loadClip() {
    info_ = nullptr;
    failure_.clear();
    if (clip_.empty()) {
        return;
    }
    std::string error;
    info_ = VideoClip::load(clip_, error);
    if (!info_) {
        fail(error);
    }
}

void VideoPlayer::play() {
    stop();
    // Both tests count: a clip whose header was read can still have been failed later through
    // fail(), which leaves info_ set.
    if (!info_ || !failure_.empty()) {
        return;
    }
    playing_ = true;
    ++starts_;
}

void VideoPlayer::stop() {
    playing_ = false;
    reachedEnd_ = false;
    time_ = 0.0f;
    laps_ = 0;
}

void VideoPlayer::fail(const std::string& why) {
    failure_ = why;
    Log::error("VideoPlayer on \"" + objectPath(*gameObject()) + "\": " + why);
    playing_ = false;
}

Image* VideoPlayer::targetImage() const {
    return targetImage_ ? targetImage_.get() : gameObject()->getComponent<Image>();
}

const std::vector<Ref<VideoPlayer>>& VideoPlayer::livePlayers() {
    std::erase_if(livePlayerList(), [](const Ref<VideoPlayer>& player) { return !player; });
    return livePlayerList();
}

void VideoPlayer::forgetPlayers() {
    livePlayerList().clear();
}

void VideoPlayer::onEnable() {
    livePlayerList().emplace_back(this);
    // A clip already loaded is kept, and one that failed is not tried again, so enabling
    // repeatedly does not log the same error each time.
    if (!info_ && failure_.empty()) {
        loadClip();
    }
    if (playOnAwake_) {
        play();
    }
}

void VideoPlayer::onDisable() {
    std::erase(livePlayerList(), Ref<VideoPlayer>(this));
    stop();
}

void VideoPlayer::update() {
    if (!playing_) {
        return;
    }
    time_ += Time::deltaTime();
    // Not null here: play() sets playing_ only with info_ present, and setClip() stops before it
    // reloads.
    const float length = info_->length();
    if (time_ < length) {
        return;
    }
    if (loop_) {
        // Carries the overshoot into the next lap: at length 4, a time of 4.1 becomes 0.1.
        time_ = std::fmod(time_, length);
        ++laps_;
    } else {
        time_ = length;
        playing_ = false;
        reachedEnd_ = true;
    }
}

}  // namespace engine
