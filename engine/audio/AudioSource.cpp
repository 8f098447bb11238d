/*
 * Keeps the playback state of a source as plain numbers: a clip position and a list of one-shots,
 * both moved on by advance(). Sources enter a shared registry in onEnable and leave it in
 * onDisable, and liveSources() hands that registry to whoever drives them. The counters seeks_ and
 * oneShotsStarted_ only go up, so a follower can compare them with the values it saw last.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {

namespace {

std::vector<Ref<AudioSource>>& registry() {
    static std::vector<Ref<AudioSource>> sources;
    return sources;
}

}  // namespace

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    ENGINE_FIELD(t, clip_);
    ENGINE_FIELD(t, playOnAwake_);
    ENGINE_FIELD(t, loop_);
    ENGINE_FIELD(t, mute_);
    ENGINE_FIELD(t, volume_);
}

void AudioSource::setClip(AudioClipRef clip) {
    // The same clip again is neither a rewind nor a seek.
    if (clip == clip_) {
        return;
    }
    clip_ = std::move(clip);
    playing_ = false;
    time_ = 0.0f;
    ++seeks_;
}

void AudioSource::play() {
    if (!isLive()) {
        Log::warning("AudioSource on \"" + objectPath(*gameObject()) +
                     "\": cannot play while disabled or inactive");
        return;
    }
    if (!clip_) {
        return;
    }
    // Three cases: a playing clip rewinds to 0, a paused one resumes where it is, and a stopped
    // one starts at time_, so setTime(2) followed by play() starts at 2 seconds.
    if (playing_ && !paused_) {
        time_ = 0.0f;
    }
    if (!playing_ || !paused_) {
        ++seeks_;  // a start or a restart; resuming a pause is not
    }
    playing_ = true;
    paused_ = false;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::pause() {
    // Pausing an idle source does nothing. The "|| paused_" keeps a second pause() from releasing
    // the first, as isPlaying() is false while paused.
    paused_ = isPlaying() || paused_;
}

void AudioSource::playOneShot(AudioClipRef clip, float volumeScale) {
    if (!isLive()) {
        Log::warning("AudioSource on \"" + objectPath(*gameObject()) +
                     "\": cannot play a one-shot while disabled or inactive");
        return;
    }
    if (!clip || clip->length() <= 0.0f) {
        return;
    }
    // Read before the move below, which leaves clip null.
    const float length = clip->length();
    oneShots_.push_back({std::move(clip), std::max(0.0f, volumeScale), length});
    ++oneShotsStarted_;
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::setTime(float seconds) {
    const float length = clip_ ? clip_->length() : 0.0f;
    // nextafter gives the largest float below length, so the position stays short of the end: with
    // a 2 second clip, setTime(5) lands just under 2.
    time_ = length > 0.0f ? std::clamp(seconds, 0.0f, std::nextafter(length, 0.0f)) : 0.0f;
    ++seeks_;
}

void AudioSource::followDevice(float seconds) {
    const float length = clip_ ? clip_->length() : 0.0f;
    if (loop_ && length > 0.0f) {
        // fmod keeps the sign, hence the next line: in a 4 second loop, 9 becomes 1 and -0.5
        // becomes 3.5. The clamp below also catches a tiny negative value that rounds up to length
        // itself.
        seconds = std::fmod(seconds, length);
        seconds = seconds < 0.0f ? seconds + length : seconds;
    }
    time_ = length > 0.0f ? std::clamp(seconds, 0.0f, std::nextafter(length, 0.0f)) : 0.0f;
}

void AudioSource::setVolume(float value) {
    volume_ = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::advance(float deltaTime) {
    if (paused_ || deltaTime <= 0.0f) {
        return;
    }
    // Runs before the clip check, so one-shots also play out on a source without a clip.
    advanceOneShots(deltaTime);
    if (!playing_ || !clip_) {
        return;
    }
    const float length = clip_->length();
    time_ += deltaTime;
    if (time_ < length) {
        return;
    }
    // At 3.9 of a 4 second loop, a step of 0.2 gives 4.1 and wraps to 0.1. A clip of length 0
    // takes the other branch, as fmod by zero is NaN.
    if (loop_ && length > 0.0f) {
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0.0f;
    }
}

void AudioSource::advanceOneShots(float deltaTime) {
    for (OneShot& shot : oneShots_) {
        shot.remaining -= deltaTime;
    }
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.remaining <= 0.0f; });
}

// Returns the registry itself, so enabling or disabling a source while walking it invalidates the
// walk.
const std::vector<Ref<AudioSource>>& AudioSource::liveSources() {
    std::erase_if(registry(), [](const Ref<AudioSource>& source) { return !source; });
    return registry();
}

void AudioSource::forgetSources() {
    registry().clear();
}

void AudioSource::awake() {
    // Brings a volume_ that was set as a field, not through setVolume, into range: 1.5 becomes 1.
    setVolume(volume_);
}

void AudioSource::onEnable() {
    registry().emplace_back(this);
    // Applies at each enabling, not just the first.
    if (playOnAwake_) {
        play();
    }
}

void AudioSource::onDisable() {
    std::erase(registry(), Ref<AudioSource>(this));
    stop();
}

}  // namespace engine
