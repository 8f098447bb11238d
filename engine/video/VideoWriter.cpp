#include "engine/video/VideoWriter.h"

#include <filesystem>
#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "engine/video/FfmpegError.h"

namespace engine {

struct VideoWriter::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    ~Codec() {
        if (format != nullptr) {
            if (format->pb != nullptr) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
        avcodec_free_context(&encoder);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
};

std::unique_ptr<VideoWriter> VideoWriter::create(const std::string& file, const Settings& settings,
                                                 std::string& error) {
    const bool evenSize = settings.width >= 2 && settings.height >= 2 && settings.width % 2 == 0 &&
                          settings.height % 2 == 0;
    if (!evenSize || settings.framesPerSecond < 1 || settings.quality < 0 ||
        settings.quality > 63) {
        error = "video clip " + file + ": needs an even size of at least 2x2 (not " +
                std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                "), at least 1 frame a second and a quality of 0..63";
        return nullptr;
    }
    std::unique_ptr<VideoWriter> writer(new VideoWriter(file, settings));
    if (std::optional<std::string> failure = writer->open()) {
        error = *failure;
        return nullptr;
    }
    return writer;
}

VideoWriter::VideoWriter(std::string file, const Settings& settings)
    : file_(std::move(file)), partFile_(file_ + ".part"), settings_(settings) {}

VideoWriter::~VideoWriter() {
    codec_.reset();
    if (!finished_) {
        std::error_code ignored;
        std::filesystem::remove(partFile_, ignored);
    }
}

std::optional<std::string> VideoWriter::fail(const std::string& why) {
    failure_ = "cannot write video clip " + file_ + ": " + why;
    codec_.reset();
    std::error_code ignored;
    std::filesystem::remove(partFile_, ignored);
    return failure_;
}

std::optional<std::string> VideoWriter::open() {
    codec_ = std::make_unique<Codec>();
    Codec& c = *codec_;
    av_log_set_level(
        AV_LOG_QUIET);  // faults are reported with the file; FFmpeg's would repeat them
    if (avformat_alloc_output_context2(&c.format, nullptr, "webm", partFile_.c_str()) < 0) {
        return fail("this FFmpeg cannot write WebM");
    }
    // No version, time or random identifiers in the file: the same frames, the same bytes.
    c.format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* vp9 = avcodec_find_encoder_by_name("libvpx-vp9");
    if (vp9 == nullptr) {
        return fail("this FFmpeg cannot encode VP9");
    }
    c.stream = avformat_new_stream(c.format, nullptr);
    c.encoder = avcodec_alloc_context3(vp9);
    c.frame = av_frame_alloc();
    c.packet = av_packet_alloc();
    if (c.stream == nullptr || c.encoder == nullptr || c.frame == nullptr || c.packet == nullptr) {
        return fail("out of memory");
    }
    c.encoder->width = settings_.width;
    c.encoder->height = settings_.height;
    c.encoder->time_base = {1, settings_.framesPerSecond};
    c.encoder->framerate = {settings_.framesPerSecond, 1};
    c.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    c.encoder->gop_size = 2 * settings_.framesPerSecond;
    c.encoder->thread_count = 1;
    c.encoder->bit_rate = 0;  // constant quality
    c.encoder->flags |= AV_CODEC_FLAG_BITEXACT;
    if ((c.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        c.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    av_opt_set_int(c.encoder->priv_data, "crf", settings_.quality, 0);
    av_opt_set(c.encoder->priv_data, "deadline", "good", 0);
    av_opt_set_int(c.encoder->priv_data, "cpu-used", 4, 0);
    av_opt_set_int(c.encoder->priv_data, "row-mt", 0, 0);
    if (int code = avcodec_open2(c.encoder, vp9, nullptr); code < 0) {
        return fail("the VP9 encoder refuses the settings (" + ffmpegError(code) + ")");
    }
    avcodec_parameters_from_context(c.stream->codecpar, c.encoder);
    c.stream->time_base = c.encoder->time_base;
    if (int code = avio_open(&c.format->pb, partFile_.c_str(), AVIO_FLAG_WRITE); code < 0) {
        return fail(ffmpegError(code));
    }
    if (int code = avformat_write_header(c.format, nullptr); code < 0) {
        return fail(ffmpegError(code));
    }
    c.frame->format = AV_PIX_FMT_YUV420P;
    c.frame->width = settings_.width;
    c.frame->height = settings_.height;
    c.scaler =
        sws_getContext(settings_.width, settings_.height, AV_PIX_FMT_RGBA, settings_.width,
                       settings_.height, AV_PIX_FMT_YUV420P,
                       SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (av_frame_get_buffer(c.frame, 0) < 0 || c.scaler == nullptr) {
        return fail("out of memory");
    }
    return std::nullopt;
}

std::optional<std::string> VideoWriter::write(const std::uint8_t* rgba) {
    if (failure_ || finished_) {
        return failure_ ? failure_ : "cannot write video clip " + file_ + ": already finished";
    }
    Codec& c = *codec_;
    if (int code = av_frame_make_writable(c.frame); code < 0) {
        return fail(ffmpegError(code));
    }
    const std::uint8_t* const rows[] = {rgba};
    const int rowBytes[] = {settings_.width * 4};
    sws_scale(c.scaler, rows, rowBytes, 0, settings_.height, c.frame->data, c.frame->linesize);
    c.frame->pts = frames_;
    ++frames_;
    return encode(false);
}

std::optional<std::string> VideoWriter::encode(bool flushing) {
    Codec& c = *codec_;
    if (int code = avcodec_send_frame(c.encoder, flushing ? nullptr : c.frame); code < 0) {
        return fail(ffmpegError(code));
    }
    while (true) {
        const int code = avcodec_receive_packet(c.encoder, c.packet);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) {
            return std::nullopt;
        }
        if (code < 0) {
            return fail(ffmpegError(code));
        }
        // Each frame lasts one tick of the frame rate, so the clip's length counts its last one.
        c.packet->duration = c.packet->duration > 0 ? c.packet->duration : 1;
        av_packet_rescale_ts(c.packet, c.encoder->time_base, c.stream->time_base);
        c.packet->stream_index = c.stream->index;
        if (int written = av_interleaved_write_frame(c.format, c.packet); written < 0) {
            return fail(ffmpegError(written));
        }
    }
}

std::optional<std::string> VideoWriter::finish() {
    if (failure_ || finished_) {
        return failure_;
    }
    if (frames_ == 0) {
        return fail("no frames");
    }
    if (std::optional<std::string> failure = encode(true)) {
        return failure;
    }
    if (int code = av_write_trailer(codec_->format); code < 0) {
        return fail(ffmpegError(code));
    }
    if (int code = avio_closep(&codec_->format->pb); code < 0) {
        return fail(ffmpegError(code));
    }
    std::error_code renamed;
    std::filesystem::rename(partFile_, file_, renamed);
    if (renamed) {
        return fail(renamed.message());
    }
    finished_ = true;
    codec_.reset();
    return std::nullopt;
}

}  // namespace engine
