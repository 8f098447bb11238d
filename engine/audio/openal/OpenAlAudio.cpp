#include "engine/audio/openal/OpenAlAudio.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/openal/AudioStream.h"
#include "engine/audio/openal/DecodedClip.h"
#include "engine/platform/Log.h"

namespace engine {

struct OpenAlAudio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // The source offset with the device's latency; null where the library lacks it.
    LPALGETSOURCEDVSOFT offsetWithLatency = nullptr;

    // The context belongs to the device, so it is destroyed before the device is closed.
    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }
};

// The OpenAL sources that follow one audio source: one for its clip, one per one-shot.
struct OpenAlAudio::Voice {
    Ref<AudioSource> source;
    ALuint clipSource = 0;
    AudioClipRef clip;
    std::unique_ptr<AudioStream> stream;  // for a long clip; else the clip is one buffer
    std::uint64_t seeksSeen = 0;          // the source's seek count the device last took on
    std::vector<ALuint> oneShotSources;
    // The source's oneShotsStarted() when this voice last looked; the difference from the current
    // value tells how many are new.
    std::uint64_t oneShotsSeen = 0;

    ~Voice() {
        stream.reset();
        alDeleteSources(1, &clipSource);
        if (!oneShotSources.empty()) {
            alDeleteSources(static_cast<ALsizei>(oneShotSources.size()), oneShotSources.data());
        }
    }
};

namespace {

// The game uses no effect slots: without auxiliary sends the library keeps 0.8 MB less for the
// voices it sets up front.
constexpr ALCint kContextAttributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};

// Index in the high 32 bits, generation in the low ones: index 3 with generation 2 gives
// 0x300000002. The same index with another generation therefore gets a voice of its own.
std::uint64_t keyOf(const AudioSource& source) {
    return (static_cast<std::uint64_t>(source.id().index) << 32) | source.id().generation;
}

ALint stateOf(ALuint source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::create() {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (device->device != nullptr) {
        device->context = alcCreateContext(device->device, kContextAttributes);
        if (device->context != nullptr && alcMakeContextCurrent(device->context) == ALC_TRUE) {
            return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(device), Mode::Device));
        }
    }
    Log::info("No sound device: mixing silently on the game clock");
    return createLoopback();
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::createLoopback() {
    auto device = std::make_unique<Device>();
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE) {
        auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        device->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        device->device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
    }
    if (device->device != nullptr && device->renderSamples != nullptr) {
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     kLoopbackRate,
                                     ALC_MAX_AUXILIARY_SENDS,
                                     0,
                                     0};
        device->context = alcCreateContext(device->device, attributes);
        if (device->context != nullptr && alcMakeContextCurrent(device->context) == ALC_TRUE) {
            return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(device), Mode::Loopback));
        }
    }
    Log::warning("OpenAL cannot mix: sounds stay silent");
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(nullptr, Mode::Silent));
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<Device> device, Mode mode)
    : device_(std::move(device)), mode_(mode) {
    if (device_ && alIsExtensionPresent("AL_SOFT_source_latency") == AL_TRUE) {
        device_->offsetWithLatency =
            reinterpret_cast<LPALGETSOURCEDVSOFT>(alGetProcAddress("alGetSourcedvSOFT"));
    }
}

OpenAlAudio::~OpenAlAudio() {
    // Voices go first, because OpenAL refuses to delete a buffer that is still attached to a
    // source. Both need the context, so the device goes last. Cache entries of 0 are harmless
    // here, since deleting buffer 0 does nothing.
    voices_.clear();
    for (auto& [path, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer);
    }
    buffers_.clear();
    device_.reset();
}

void OpenAlAudio::beginFrame(float deltaTime) {
    if (mode_ == Mode::Silent) {
        return;
    }
    // The device first plays out the frame that has passed, with the state of the last frame;
    // then it takes on this frame's state, so it stays in step with the virtual clock.
    mix(deltaTime);
    forgetGoneSources();
    for (const Ref<AudioSource>& ref : AudioSource::liveSources()) {
        AudioSource* source = ref.get();
        if (source == nullptr) {
            continue;
        }
        std::unique_ptr<Voice>& voice = voices_[keyOf(*source)];
        if (!voice) {
            voice = std::make_unique<Voice>();
            voice->source = source;
            alGenSources(1, &voice->clipSource);
            // One-shots started before the voice existed and still playing are new to the device.
            voice->oneShotsSeen = source->oneShotsStarted() - source->oneShots().size();
        }
        follow(*source, *voice);
        startOneShots(*source, *voice);
    }
    // A real device sets the pace: the sources' clocks follow what it plays. The loopback
    // device mixes exactly the game's time, so there the virtual clock stays the authority.
    if (mode_ == Mode::Device) {
        clock_.follow(*this, deltaTime);
    }
}

void OpenAlAudio::mix(float deltaTime) {
    if (mode_ != Mode::Loopback || deltaTime <= 0.0f) {
        return;
    }
    mixedSeconds_ += static_cast<double>(deltaTime);
    // Rounding the running total instead of each step keeps rounding errors from adding up. At
    // 1/144 s a step is 333.33 frames: the totals 333, 667 and 1000 give steps of 333, 334 and
    // 333.
    const auto target = static_cast<std::int64_t>(std::llround(mixedSeconds_ * kLoopbackRate));
    const std::int64_t frames = target - framesMixed_;
    if (frames <= 0) {
        return;
    }
    // Two floats per frame, left and right.
    mixScratch_.resize(static_cast<std::size_t>(frames) * 2);
    device_->renderSamples(device_->device, mixScratch_.data(), static_cast<ALCsizei>(frames));
    framesMixed_ = target;
    lastMixPeak_ = 0.0f;
    for (const float sample : mixScratch_) {
        lastMixPeak_ = std::max(lastMixPeak_, std::fabs(sample));
    }
}

void OpenAlAudio::follow(AudioSource& source, Voice& voice) {
    const ALuint al = voice.clipSource;
    alSourcef(al, AL_GAIN, source.mute() ? 0.0f : source.volume());
    if (voice.clip != source.clip()) {
        voice.stream.reset();
        alSourceStop(al);
        alSourcei(al, AL_BUFFER, 0);
        voice.clip = source.clip();
        if (streams(voice.clip)) {
            voice.stream = streamFor(voice.clip, al);
        } else {
            alSourcei(al, AL_BUFFER, static_cast<ALint>(bufferFor(voice.clip)));
        }
    }
    // A stream loops by refilling its queue; the device's own loop would replay the queue.
    alSourcei(al, AL_LOOPING, source.loop() && !voice.stream ? AL_TRUE : AL_FALSE);
    const bool audible =
        voice.stream != nullptr || (!streams(voice.clip) && bufferFor(voice.clip) != 0);
    const ALint state = stateOf(al);
    if (!source.clipPlaying() || !audible) {
        if (source.isPaused() && state == AL_PLAYING) {
            alSourcePause(al);
        } else if (!source.isPaused() && (state == AL_PLAYING || state == AL_PAUSED)) {
            alSourceStop(al);
        }
        return;
    }
    // The device is sought only where the game put the clip (a start, a restart, setTime), and
    // when a clip that loops now has run out on it. Otherwise it plays on undisturbed: past a
    // non-looping clip's end it stays stopped while the listener hears the rest.
    const bool placed = voice.seeksSeen != source.seeks();
    voice.seeksSeen = source.seeks();
    if (placed || state == AL_INITIAL || (state == AL_STOPPED && source.loop())) {
        if (voice.stream) {
            voice.stream->start(source.time(), source.loop());
        } else {
            alSourcef(al, AL_SEC_OFFSET, source.time());
            alSourcePlay(al);
        }
    } else if (state == AL_PAUSED) {
        alSourcePlay(al);
    } else if (voice.stream) {
        voice.stream->refill(source.loop());
    }
}

bool OpenAlAudio::streams(const AudioClipRef& clip) {
    return clip && !clip->file().empty() && clip->length() > kStreamLongerThan;
}

std::unique_ptr<AudioStream> OpenAlAudio::streamFor(const AudioClipRef& clip, unsigned source) {
    std::string error;
    std::unique_ptr<AudioStream> stream = AudioStream::open(clip->file(), source, error);
    if (!stream && unreadable_.insert(clip->file()).second) {
        Log::warning(error + ": it stays silent");
    }
    return stream;
}

void OpenAlAudio::startOneShots(AudioSource& source, Voice& voice) {
    // Finished one-shots give their OpenAL sources back; a stop() on the source ends them all.
    const bool stopped = source.oneShots().empty();
    std::erase_if(voice.oneShotSources, [&](ALuint al) {
        if (stopped || stateOf(al) == AL_STOPPED) {
            alDeleteSources(1, &al);
            return true;
        }
        return false;
    });
    const std::uint64_t started = source.oneShotsStarted();
    // New one-shots are appended, so they are the last entries: with 4 seen and 6 started, the
    // last 2 of the list are launched. The cap at the list's size keeps the unsigned start index
    // below from wrapping around.
    const auto fresh = static_cast<std::size_t>(
        std::min<std::uint64_t>(started - voice.oneShotsSeen, source.oneShots().size()));
    voice.oneShotsSeen = started;
    const auto& shots = source.oneShots();
    for (std::size_t i = shots.size() - fresh; i < shots.size(); ++i) {
        const ALuint buffer = bufferFor(shots[i].clip);
        if (buffer == 0) {
            continue;
        }
        ALuint al = 0;
        alGenSources(1, &al);
        alSourcei(al, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(al, AL_GAIN, source.mute() ? 0.0f : source.volume() * shots[i].volumeScale);
        alSourcePlay(al);
        voice.oneShotSources.push_back(al);
    }
}

unsigned OpenAlAudio::bufferFor(const AudioClipRef& clip) {
    if (!clip || clip->path().empty()) {
        return 0;
    }
    // By file: the same resource path names other files when tests switch content folders.
    const std::string& key = clip->file().empty() ? clip->path() : clip->file();
    const auto found = buffers_.find(key);
    if (found != buffers_.end()) {
        return found->second;
    }
    ALuint buffer = 0;
    std::string error = "sound clip \"" + clip->path() + "\" has no sound file: it stays silent";
    const std::optional<DecodedClip> decoded =
        clip->file().empty() ? std::nullopt : DecodedClip::decode(clip->file(), error);
    if (decoded) {
        // The device keeps its own copy; the decoded one goes when this returns.
        alGenBuffers(1, &buffer);
        const ALenum format = decoded->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, decoded->samples.data(),
                     static_cast<ALsizei>(decoded->samples.size() * sizeof(std::int16_t)),
                     decoded->sampleRate);
    } else {
        Log::warning(error);
    }
    buffers_.emplace(key, buffer);
    return buffer;
}

void OpenAlAudio::forgetGoneSources() {
    // Erasing an entry runs the Voice destructor, which silences its OpenAL sources. The null
    // check must come before isLive().
    std::erase_if(voices_, [](const auto& entry) {
        const AudioSource* source = entry.second->source.get();
        return source == nullptr || !source->isLive();
    });
}

std::optional<DeviceReading> OpenAlAudio::reading(const AudioSource& source) const {
    const auto found = voices_.find(keyOf(source));
    if (found == voices_.end() || stateOf(found->second->clipSource) != AL_PLAYING) {
        return std::nullopt;
    }
    const Voice& voice = *found->second;
    DeviceReading reading;
    if (device_->offsetWithLatency != nullptr) {
        ALdouble offsetAndLatency[2] = {0.0, 0.0};
        device_->offsetWithLatency(voice.clipSource, AL_SEC_OFFSET_LATENCY_SOFT, offsetAndLatency);
        reading = {offsetAndLatency[0], offsetAndLatency[1]};
    } else {
        float at = 0.0f;
        alGetSourcef(voice.clipSource, AL_SEC_OFFSET, &at);
        reading.offset = at;
    }
    // A stream's offset counts from the first buffer of its queue.
    if (voice.stream) {
        reading.offset = voice.stream->clipSpot(reading.offset);
    }
    return reading;
}

}  // namespace engine
