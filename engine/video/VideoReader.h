#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ui/ImagePixels.h"
#include "engine/video/VideoCodecApi.h"

namespace engine {

// One decoded frame: where it shows in the clip (seconds from its start), on which lap of a
// looping clip, and its pixels.
struct VideoFrame {
    double time = 0.0;
    int lap = 0;
    std::shared_ptr<const ImagePixels> pixels;
};

// Decodes a video file (WebM/VP9, or whatever the video module reads) into RGBA frames on a worker
// thread, a few frames ahead of the one that shows; a looping reader starts over at the clip's
// end and counts laps. A file that cannot be read, that is damaged or ends before the length its
// header gives fails with a line naming the file; the frames before the fault are still handed out.
class VideoReader {
public:
    static constexpr std::size_t kFramesAhead = 4;

    // Opens the file and starts decoding; null, with error naming the file, when it cannot be
    // opened or holds no video that can be decoded.
    static std::unique_ptr<VideoReader> open(const std::string& file, bool loop,
                                             std::string& error);
    ~VideoReader();
    VideoReader(const VideoReader&) = delete;
    VideoReader& operator=(const VideoReader&) = delete;

    // The next frame in order; with wait, waits for the worker. Nothing once the clip (not
    // looping) is through or the reader has failed.
    std::optional<VideoFrame> next(bool wait);
    // The last of the frames due at this spot (lap, seconds into the clip), dropping the ones it
    // passes; nothing when no new frame is due. With wait, waits until the worker has decoded
    // past the spot (for runs that must show the same frames every time).
    std::optional<VideoFrame> due(int lap, double time, bool wait);
    // Why the file cannot be read to its end, naming it; nothing while all is well.
    std::optional<std::string> failure() const;
    // Every frame of a clip that does not loop has been handed out.
    bool finished() const;

    const std::string& file() const { return file_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // From the header, in seconds.
    double length() const { return length_; }

private:
    VideoReader(std::string file, bool loop);
    std::optional<std::string> openCodec();
    void decodeAll();
    // False once the reader stops (dropped, or the clip is through, or a fault).
    bool decodeFrame();
    bool rewind();
    bool push(VideoFrame frame);
    // Pixels for the next frame: a picture of the pool no one shows any more, else a new one.
    std::shared_ptr<ImagePixels> sparePixels();
    void endWith(std::optional<std::string> failure);
    std::optional<std::string> checkComplete() const;
    bool frameDue(const VideoFrame& frame, int lap, double time) const;

    std::string file_;
    bool loop_;
    const TandemVideoCodecApi* codec_ = nullptr;
    TandemVideoDecoder* decoder_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    double length_ = 0.0;
    double frameDuration_ = 0.0;
    double lastFrameEnd_ = 0.0;  // worker only: where the last frame decoded ends
    int lap_ = 0;                // worker only
    // Worker only: every picture made, so frames reuse the memory of those already replaced.
    std::vector<std::shared_ptr<ImagePixels>> pool_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<VideoFrame> frames_;
    bool ended_ = false;     // the worker is done: through the clip, failed or stopped
    bool stopping_ = false;  // the reader is being dropped
    std::optional<std::string> failure_;
    std::thread worker_;
};

}  // namespace engine
