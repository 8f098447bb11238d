#include "engine/video/VideoReader.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "engine/video/FfmpegError.h"

namespace engine {

struct VideoReader::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;

    ~Codec() {
        avformat_close_input(&format);
        avcodec_free_context(&decoder);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
};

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
    reader->worker_ = std::thread([raw = reader.get()] { raw->decodeAll(); });
    return reader;
}

VideoReader::VideoReader(std::string file, bool loop) : file_(std::move(file)), loop_(loop) {}

VideoReader::~VideoReader() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

std::optional<std::string> VideoReader::openCodec() {
    codec_ = std::make_unique<Codec>();
    Codec& c = *codec_;
    const std::string cannot = "cannot read video clip " + file_ + ": ";
    av_log_set_level(
        AV_LOG_QUIET);  // faults are reported with the file; FFmpeg's would repeat them
    if (int code = avformat_open_input(&c.format, file_.c_str(), nullptr, nullptr); code < 0) {
        return cannot + ffmpegError(code);
    }
    if (int code = avformat_find_stream_info(c.format, nullptr); code < 0) {
        return cannot + ffmpegError(code);
    }
    const AVCodec* decoder = nullptr;
    c.stream = av_find_best_stream(c.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (c.stream < 0 || decoder == nullptr) {
        return cannot + "it holds no video this program can decode";
    }
    AVStream* stream = c.format->streams[c.stream];
    c.decoder = avcodec_alloc_context3(decoder);
    c.frame = av_frame_alloc();
    c.packet = av_packet_alloc();
    if (c.decoder == nullptr || c.frame == nullptr || c.packet == nullptr) {
        return cannot + "out of memory";
    }
    avcodec_parameters_to_context(c.decoder, stream->codecpar);
    c.decoder->thread_count = 1;  // this is the worker thread already
    if (int code = avcodec_open2(c.decoder, decoder, nullptr); code < 0) {
        return cannot + ffmpegError(code);
    }
    width_ = c.decoder->width;
    height_ = c.decoder->height;
    length_ = c.format->duration > 0 ? static_cast<double>(c.format->duration) / AV_TIME_BASE : 0.0;
    const AVRational rate = av_guess_frame_rate(c.format, stream, nullptr);
    frameDuration_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30.0;
    if (width_ <= 0 || height_ <= 0 || length_ <= 0.0) {
        return cannot + "its header gives no picture size or length";
    }
    return std::nullopt;
}

void VideoReader::decodeAll() {
    while (decodePacket()) {
    }
}

bool VideoReader::decodePacket() {
    Codec& c = *codec_;
    const int read = av_read_frame(c.format, c.packet);
    if (read == AVERROR_EOF) {
        avcodec_send_packet(c.decoder, nullptr);
        if (!receiveFrames()) {
            return false;
        }
        if (std::optional<std::string> failure = checkComplete(); failure || !loop_) {
            endWith(failure);
            return false;
        }
        AVStream* stream = c.format->streams[c.stream];
        const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        if (int code = av_seek_frame(c.format, c.stream, start, AVSEEK_FLAG_BACKWARD); code < 0) {
            endWith("cannot loop video clip " + file_ + ": " + ffmpegError(code));
            return false;
        }
        avcodec_flush_buffers(c.decoder);
        ++lap_;
        lastFrameEnd_ = 0.0;
        return true;
    }
    if (read < 0) {
        endWith("cannot read video clip " + file_ + " after " + secondsText(lastFrameEnd_) +
                " seconds: " + ffmpegError(read));
        return false;
    }
    if (c.packet->stream_index != c.stream) {
        av_packet_unref(c.packet);
        return true;
    }
    const int sent = avcodec_send_packet(c.decoder, c.packet);
    av_packet_unref(c.packet);
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
        endWith("video clip " + file_ + " is damaged after " + secondsText(lastFrameEnd_) +
                " seconds: " + ffmpegError(sent));
        return false;
    }
    return receiveFrames();
}

bool VideoReader::receiveFrames() {
    Codec& c = *codec_;
    const AVStream* stream = c.format->streams[c.stream];
    const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    while (true) {
        const int code = avcodec_receive_frame(c.decoder, c.frame);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) {
            return true;
        }
        if (code < 0) {
            endWith("video clip " + file_ + " is damaged after " + secondsText(lastFrameEnd_) +
                    " seconds: " + ffmpegError(code));
            return false;
        }
        VideoFrame frame;
        frame.lap = lap_;
        const std::int64_t pts = c.frame->best_effort_timestamp;
        frame.time = pts != AV_NOPTS_VALUE
                         ? static_cast<double>(pts - start) * av_q2d(stream->time_base)
                         : lastFrameEnd_;
        std::shared_ptr<ImagePixels> pixels = sparePixels();
        c.scaler = sws_getCachedContext(c.scaler, c.frame->width, c.frame->height,
                                        static_cast<AVPixelFormat>(c.frame->format), width_,
                                        height_, AV_PIX_FMT_RGBA, SWS_BILINEAR | SWS_BITEXACT,
                                        nullptr, nullptr, nullptr);
        if (c.scaler == nullptr) {
            endWith("video clip " + file_ + ": its pictures cannot be turned into RGBA");
            return false;
        }
        std::uint8_t* const rows[] = {pixels->rgba.data()};
        const int rowBytes[] = {width_ * 4};
        sws_scale(c.scaler, c.frame->data, c.frame->linesize, 0, c.frame->height, rows, rowBytes);
        av_frame_unref(c.frame);
        lastFrameEnd_ = frame.time + frameDuration_;
        frame.pixels = std::move(pixels);
        if (!push(std::move(frame))) {
            return false;
        }
    }
}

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
    pixels->rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    pool_.push_back(pixels);
    return pixels;
}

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
    changed_.wait(lock, [&] { return frames_.size() < kFramesAhead || stopping_; });
    if (stopping_) {
        ended_ = true;
        return false;
    }
    frames_.push_back(std::move(frame));
    changed_.notify_all();
    return true;
}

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
        changed_.wait(lock);
    }
}

std::optional<std::string> VideoReader::failure() const {
    const std::lock_guard lock(mutex_);
    return failure_;
}

bool VideoReader::finished() const {
    const std::lock_guard lock(mutex_);
    return ended_ && !failure_ && frames_.empty();
}

}  // namespace engine
