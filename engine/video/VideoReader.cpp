/*
 * Decodes a clip on a worker thread into a bounded queue of RGBA frames, which the owner takes one
 * by one or by play time. open prepares the decoder on the calling thread and starts the worker
 * only once that has succeeded. From then on the worker alone uses the decoder, the picture pool
 * and the lap count, until the destructor has joined it. The queue, the ended and stopping flags
 * and the failure text are shared under one mutex, with one condition variable waking both sides.
 */
#include "engine/video/VideoReader.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "engine/video/VideoCodecModule.h"

namespace engine {

namespace {

std::string secondsText(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

}  // namespace

std::unique_ptr<VideoReader> VideoReader::open(const std::string& file, bool loop,
                                               std::string& error) {
    std::unique_ptr<VideoReader> reader(new VideoReader(file, loop));
    if (std::optional<std::string> failure = reader->openCodec()) {
        error = *failure;
        return nullptr;
    }
    // The sizes and durations set by openCodec are written before the thread starts, so the worker
    // reads them without the lock. The raw pointer stays valid because the destructor joins the
    // thread.
    reader->worker_ = std::thread([raw = reader.get()] { raw->decodeAll(); });
    return reader;
}

VideoReader::VideoReader(std::string file, bool loop) : file_(std::move(file)), loop_(loop) {}

VideoReader::~VideoReader() {
    {
        // Setting the flag under the lock keeps push from missing it between testing its condition
        // and going to sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // There is no thread to join when openCodec failed. The join must come before closeDecoder, as
    // the worker may still be inside the decoder.
    if (worker_.joinable()) {
        worker_.join();
    }
    if (decoder_ != nullptr) {
        codec_->closeDecoder(decoder_);
    }
}

std::optional<std::string> VideoReader::openCodec() {
    const std::string cannot = "cannot read video clip " + file_ + ": ";
    std::string moduleError;
    codec_ = VideoCodecModule::reader(moduleError);
    if (codec_ == nullptr) {
        return cannot + moduleError;
    }
    TandemVideoInfo info{};
    char why[kTandemVideoWhySize] = {};
    decoder_ = codec_->openDecoder(file_.c_str(), &info, why, kTandemVideoWhySize);
    if (decoder_ == nullptr) {
        return cannot + why;
    }
    width_ = info.width;
    height_ = info.height;
    length_ = info.length;
    frameDuration_ = info.frameDuration;
    return std::nullopt;
}

void VideoReader::decodeAll() {
    while (decodeFrame()) {
    }
}

// Handles one step of the clip and returns whether the worker should go on. Each path that returns
// false has marked the reader as ended, so a waiting caller is not left asleep.
bool VideoReader::decodeFrame() {
    double time = 0.0;
    char why[kTandemVideoWhySize] = {};
    switch (codec_->decodeFrame(decoder_, &time, why, kTandemVideoWhySize)) {
        case kTandemVideoEnd:
            // Each lap of a looping clip is checked too, so a file cut short stops with a failure
            // instead of looping over what is left.
            if (std::optional<std::string> failure = checkComplete(); failure || !loop_) {
                endWith(failure);
                return false;
            }
            return rewind();
        case kTandemVideoReadFault:
            endWith("cannot read video clip " + file_ + " after " + secondsText(lastFrameEnd_) +
                    " seconds: " + why);
            return false;
        case kTandemVideoDamaged:
            endWith("video clip " + file_ + " is damaged after " + secondsText(lastFrameEnd_) +
                    " seconds: " + why);
            return false;
        case kTandemVideoFrame:
            break;
    }
    VideoFrame frame;
    frame.lap = lap_;
    // A frame without a time starts where the one before it ended: after a frame at 1.00 lasting
    // 0.04 seconds it gets 1.04.
    frame.time = time >= 0.0 ? time : lastFrameEnd_;
    std::shared_ptr<ImagePixels> pixels = sparePixels();
    if (codec_->convertFrame(decoder_, pixels->rgba.data()) != 0) {
        endWith("video clip " + file_ + ": its pictures cannot be turned into RGBA");
        return false;
    }
    lastFrameEnd_ = frame.time + frameDuration_;
    frame.pixels = std::move(pixels);
    return push(std::move(frame));
}

bool VideoReader::rewind() {
    char why[kTandemVideoWhySize] = {};
    if (codec_->rewind(decoder_, why, kTandemVideoWhySize) != 0) {
        endWith("cannot loop video clip " + file_ + ": " + why);
        return false;
    }
    // Frame times begin again at 0 on each lap, so the lap number is what keeps frames in order
    // across the loop.
    ++lap_;
    lastFrameEnd_ = 0.0;
    return true;
}

// The pool needs no lock, since only the worker touches it. A count of 1 cannot rise meanwhile,
// because the pool's own pointer is the only one left to copy.
std::shared_ptr<ImagePixels> VideoReader::sparePixels() {
    // A picture only the pool still holds has been shown and replaced: its memory is reused.
    for (const std::shared_ptr<ImagePixels>& pixels : pool_) {
        if (pixels.use_count() == 1) {
            // Pairs with the release of the last other owner: its reads are done.
            std::atomic_thread_fence(std::memory_order_acquire);
            return pixels;
        }
    }
    auto pixels = std::make_shared<ImagePixels>();
    pixels->width = width_;
    pixels->height = height_;
    // Four bytes a pixel, as convertFrame fills: 640 by 360 takes 921600 bytes. The cast comes
    // first so that the product is not computed in int.
    pixels->rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    pool_.push_back(pixels);
    return pixels;
}

// Allows one and a half frames of slack. For 10 seconds at 0.04 a frame the limit is 9.94, so an
// end at 9.96 passes and one at 9.92 is reported.
std::optional<std::string> VideoReader::checkComplete() const {
    // The header's length is where the last frame ends; a file cut short ends before.
    if (lastFrameEnd_ < length_ - 1.5 * frameDuration_) {
        return "video clip " + file_ + " ends early: after " + secondsText(lastFrameEnd_) + " of " +
               secondsText(length_) + " seconds";
    }
    return std::nullopt;
}

bool VideoReader::push(VideoFrame frame) {
    std::unique_lock lock(mutex_);
    // A full queue holds the worker back, which bounds the memory used by decoded pictures. Taking
    // a frame or destroying the reader wakes it.
    changed_.wait(lock, [&] { return frames_.size() < kFramesAhead || stopping_; });
    if (stopping_) {
        ended_ = true;
        return false;
    }
    frames_.push_back(std::move(frame));
    changed_.notify_all();
    return true;
}

// Frames already queued stay and can still be taken. No failure means that the clip ended
// normally.
void VideoReader::endWith(std::optional<std::string> failure) {
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
        failure_ = std::move(failure);
    }
    changed_.notify_all();
}

std::optional<VideoFrame> VideoReader::next(bool wait) {
    std::unique_lock lock(mutex_);
    if (wait) {
        // Waiting also stops at the end of decoding, so an empty result then means that no more
        // frames will come. Without wait it may only mean that none is ready yet.
        changed_.wait(lock, [&] { return !frames_.empty() || ended_; });
    }
    if (frames_.empty()) {
        return std::nullopt;
    }
    VideoFrame frame = std::move(frames_.front());
    frames_.pop_front();
    changed_.notify_all();
    return frame;
}

// At lap 1 and time 0.50, a frame of lap 0 is due whatever its time, one of lap 1 at 0.5005 is
// due, and one at 0.52 is not.
bool VideoReader::frameDue(const VideoFrame& frame, int lap, double time) const {
    // A millisecond early is nothing to see, and it spares sums of frame times their rounding.
    return frame.lap < lap || (frame.lap == lap && frame.time <= time + 1e-3);
}

std::optional<VideoFrame> VideoReader::due(int lap, double time, bool wait) {
    std::unique_lock lock(mutex_);
    std::optional<VideoFrame> latest;
    while (true) {
        while (!frames_.empty() && frameDue(frames_.front(), lap, time)) {
            latest = std::move(frames_.front());
            frames_.pop_front();
            changed_.notify_all();
        }
        // A frame still queued is past the spot: every frame due has been seen.
        if (!wait || ended_ || !frames_.empty()) {
            return latest;
        }
        // The wait releases the lock so that the worker can push. It needs no condition, as the
        // loop looks at the queue again after any wake.
        changed_.wait(lock);
    }
}

std::optional<std::string> VideoReader::failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

bool VideoReader::finished() const {
    const std::lock_guard lock(mutex_);
    // A clip that failed never counts as finished, and one that ended well does so only once its
    // last queued frame is taken.
    return ended_ && !failure_ && frames_.empty();
}

}  // namespace engine
