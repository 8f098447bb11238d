/*
 * Plays a sound file through an OpenAL source by decoding it with libsndfile into a small set of
 * buffers that are queued, played and filled again. start() fills the queue and plays; refill()
 * must then be called before the queued buffers run out. queued_ mirrors the source's queue,
 * oldest first, and lets clipSpot() turn a position in the queue into one in the clip. nextFrame_
 * is the next clip frame to queue, fileFrame_ where the file's read position stands.
 */
#include "engine/audio/openal/AudioStream.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <sndfile.h>

namespace engine {

namespace {

SNDFILE* soundFile(void* file) {
    return static_cast<SNDFILE*>(file);
}

}  // namespace

// On success the stream owns the open file and closes it in its destructor. The source stays the
// caller's: the stream stops it but does not delete it.
std::unique_ptr<AudioStream> AudioStream::open(const std::string& file, unsigned source,
                                               std::string& error) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (sound == nullptr) {
        // sf_open gave no handle, so the null argument asks for the error of the failed open.
        error = "cannot decode sound file " + file + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    // Later code relies on these limits: queue() knows a mono and a stereo format, start() clamps
    // to clipFrames_ - 1, and clipSpot() divides by the sample rate.
    if (info.channels < 1 || info.channels > 2 || info.frames <= 0 || info.samplerate <= 0) {
        sf_close(sound);
        error = "sound file " + file + " has " + std::to_string(info.channels) + " channels and " +
                std::to_string(info.frames) +
                " frames; 1 or 2 channels and some frames are supported";
        return nullptr;
    }
    // Float samples (-1..1) come out at full 16-bit scale, as integer ones do.
    sf_command(sound, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    return std::unique_ptr<AudioStream>(
        new AudioStream(source, sound, info.samplerate, info.channels, info.frames));
}

AudioStream::AudioStream(unsigned source, void* file, int sampleRate, int channels,
                         std::int64_t frames)
    : source_(source),
      file_(file),
      sampleRate_(sampleRate),
      channels_(channels),
      clipFrames_(frames),
      buffers_(kBuffers) {
    alGenBuffers(kBuffers, buffers_.data());
    // Room for one buffer, with a part of a frame rounded up. A frame is one sample per channel,
    // so stereo needs twice as many samples.
    const auto bufferFrames = static_cast<std::size_t>(std::ceil(kBufferSeconds * sampleRate_));
    scratch_.resize(bufferFrames * static_cast<std::size_t>(channels_));
}

AudioStream::~AudioStream() {
    // OpenAL refuses to delete buffers that are still queued on a source, so they come off first.
    stop();
    alDeleteBuffers(kBuffers, buffers_.data());
    sf_close(soundFile(file_));
}

void AudioStream::start(double seconds, bool loop) {
    stop();
    // A start past the end begins at the last frame: 10 seconds into a 5 second clip at 44100 Hz
    // gives frame 220499.
    nextFrame_ = std::clamp<std::int64_t>(std::llround(seconds * sampleRate_), 0, clipFrames_ - 1);
    for (const unsigned buffer : buffers_) {
        if (!queue(buffer, loop)) {
            // A short clip that does not loop ends here with some buffers unused.
            break;
        }
    }
    alSourcePlay(source_);
}

void AudioStream::stop() {
    alSourceStop(source_);
    unqueueAll();
}

void AudioStream::unqueueAll() {
    // A stopped source has played out every buffer: all of them come off the queue.
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
    }
    queued_.clear();
}

// Fills one buffer that is not on the queue and appends it; false means nothing was queued.
bool AudioStream::queue(unsigned buffer, bool loop) {
    if (nextFrame_ >= clipFrames_) {
        if (!loop) {
            return false;
        }
        nextFrame_ = 0;
    }
    const std::int64_t room = static_cast<std::int64_t>(scratch_.size()) / channels_;
    // A buffer stops at the clip's end, so it holds one unbroken run of frames, as clipSpot()
    // needs. With room for 1000 frames, a clip of 2500 goes out as 1000, 1000 and 500, and a loop
    // then goes on from 0.
    const std::int64_t wanted = std::min(room, clipFrames_ - nextFrame_);
    SNDFILE* sound = soundFile(file_);
    // Only a start or a loop moves the file; reading on, it streams without a seek.
    if (fileFrame_ != nextFrame_ && sf_seek(sound, nextFrame_, SEEK_SET) < 0) {
        nextFrame_ = clipFrames_;
        return false;
    }
    const sf_count_t read = sf_readf_short(sound, scratch_.data(), wanted);
    fileFrame_ = nextFrame_ + std::max<sf_count_t>(read, 0);
    if (read <= 0) {
        nextFrame_ = clipFrames_;  // the file holds less than its header says: its end
        return false;
    }
    // The size is in bytes: 1000 stereo frames are 4000. OpenAL copies the samples, so scratch_ is
    // free for the next buffer.
    alBufferData(
        buffer, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
        static_cast<ALsizei>(read * channels_ * static_cast<sf_count_t>(sizeof(std::int16_t))),
        sampleRate_);
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back({buffer, nextFrame_, read});
    nextFrame_ += read;
    return true;
}

void AudioStream::refill(bool loop) {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        if (!queued_.empty()) {
            // OpenAL hands buffers back in the order they were queued, so the front entry is the
            // one just removed.
            queued_.pop_front();
        }
        queue(buffer, loop);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A clip that has ended leaves queued_ empty and is not restarted, and a paused source does
    // not read AL_STOPPED.
    if (state == AL_STOPPED && !queued_.empty()) {
        alSourcePlay(source_);  // the queue ran dry before the refill: play what is queued
    }
}

// queueSeconds counts from the start of the oldest queued buffer. At 1000 Hz, with 500 frames from
// 2000 and then 1000 frames from 0 queued, 0.7 is frame 700: past the first buffer by 200, so the
// spot is 0.2 seconds.
double AudioStream::clipSpot(double queueSeconds) const {
    auto frame = static_cast<std::int64_t>(std::llround(queueSeconds * sampleRate_));
    for (const Queued& queued : queued_) {
        if (frame < queued.frames) {
            return static_cast<double>(queued.from + frame) / sampleRate_;
        }
        frame -= queued.frames;
    }
    // Beyond the queue, the answer is the frame that would be queued next.
    return static_cast<double>(nextFrame_) / sampleRate_;
}

bool AudioStream::playing() const {
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace engine
