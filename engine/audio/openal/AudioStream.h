#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Plays a long sound file (the music) on one OpenAL source through a small queue of buffers, read
// from the file as they are played out, so the clip is never decoded whole. A looping stream goes
// on from the clip's start after its end; no buffer spans that seam, so a spot in the queue maps
// to one spot in the clip.
class AudioStream {
public:
    static constexpr int kBuffers = 4;
    static constexpr double kBufferSeconds = 0.1;

    // The stream of a sound file for one OpenAL source; null, with error naming the file, when
    // it cannot be read or has more than two channels.
    static std::unique_ptr<AudioStream> open(const std::string& file, unsigned source,
                                             std::string& error);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Starts playing at this spot of the clip (seconds), with the queue filled afresh.
    void start(double seconds, bool loop);
    // Stops and empties the queue.
    void stop();
    // Once a frame while playing: refills the buffers played out, and plays on if the queue ran
    // dry before the clip's end (a stall).
    void refill(bool loop);
    // The clip's spot (seconds) of a spot in the queue, given in seconds from its first buffer.
    double clipSpot(double queueSeconds) const;
    // False once a clip that does not loop has been queued to its end and played out.
    bool playing() const;
    int sampleRate() const { return sampleRate_; }

private:
    struct Queued {
        unsigned buffer;
        std::int64_t from;    // the clip's frame where the buffer starts
        std::int64_t frames;  // how many it holds
    };

    AudioStream(unsigned source, void* file, int sampleRate, int channels, std::int64_t frames);
    // Reads the next buffer's worth from the clip into buffer and queues it; false at the end.
    bool queue(unsigned buffer, bool loop);
    void unqueueAll();

    unsigned source_;
    void* file_;  // the libsndfile handle
    int sampleRate_;
    int channels_;
    std::int64_t clipFrames_;
    std::int64_t nextFrame_ = 0;  // the clip's frame the next buffer starts at
    std::int64_t fileFrame_ = 0;  // where the file is read next
    std::vector<unsigned> buffers_;
    std::deque<Queued> queued_;
    std::vector<std::int16_t> scratch_;
};

}  // namespace engine
