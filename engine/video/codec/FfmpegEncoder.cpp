/*
 * RGBA frames are converted to YUV 4:2:0, compressed as VP9 and written into a WebM file. Opening
 * writes the file's header, each frame then goes through encode(), and finishing flushes the
 * encoder through that same function before the trailer is written. Failures travel as optional
 * strings inside and become -1 or null plus a text in the caller's buffer at the outer functions.
 */
#include "engine/video/codec/FfmpegEncoder.h"

#include <memory>
#include <optional>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "engine/video/codec/FfmpegError.h"

// Owns all FFmpeg objects of one clip being written. The output file is closed before the format
// context, which holds its handle, is freed. Dropping it without finishing writes no trailer.
struct TandemVideoEncoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int width = 0;
    int height = 0;

    ~TandemVideoEncoder() {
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

namespace engine {

namespace {

std::optional<std::string> openCodec(TandemVideoEncoder& c, const char* file, int framesPerSecond,
                                     int quality) {
    // The format is named outright because the file name need not end in ".webm"; the clip writer
    // passes one ending in ".part".
    if (avformat_alloc_output_context2(&c.format, nullptr, "webm", file) < 0) {
        return "this FFmpeg cannot write WebM";
    }
    // No version, time or random identifiers in the file: the same frames, the same bytes.
    c.format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* vp9 = avcodec_find_encoder_by_name("libvpx-vp9");
    if (vp9 == nullptr) {
        return "this FFmpeg cannot encode VP9";
    }
    c.stream = avformat_new_stream(c.format, nullptr);
    c.encoder = avcodec_alloc_context3(vp9);
    c.frame = av_frame_alloc();
    c.packet = av_packet_alloc();
    if (c.stream == nullptr || c.encoder == nullptr || c.frame == nullptr || c.packet == nullptr) {
        return "out of memory";
    }
    c.encoder->width = c.width;
    c.encoder->height = c.height;
    // One tick is one frame, so a frame's index serves directly as its timestamp.
    c.encoder->time_base = {1, framesPerSecond};
    c.encoder->framerate = {framesPerSecond, 1};
    c.encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most two seconds between keyframes: 60 frames at 30 frames a second.
    c.encoder->gop_size = 2 * framesPerSecond;
    c.encoder->thread_count = 1;
    c.encoder->bit_rate = 0;  // constant quality
    c.encoder->flags |= AV_CODEC_FLAG_BITEXACT;
    // Some containers keep the codec's setup data in their header rather than in the packets, and
    // the encoder has to know before it is opened.
    if ((c.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        c.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    // These options belong to libvpx and take effect only when set before avcodec_open2.
    av_opt_set_int(c.encoder->priv_data, "crf", quality, 0);
    av_opt_set(c.encoder->priv_data, "deadline", "good", 0);
    av_opt_set_int(c.encoder->priv_data, "cpu-used", 4, 0);
    av_opt_set_int(c.encoder->priv_data, "row-mt", 0, 0);
    if (int code = avcodec_open2(c.encoder, vp9, nullptr); code < 0) {
        return "the VP9 encoder refuses the settings (" + ffmpegError(code) + ")";
    }
    avcodec_parameters_from_context(c.stream->codecpar, c.encoder);
    // Only a wish: avformat_write_header may choose another time base for the stream, which is why
    // encode() rescales each packet.
    c.stream->time_base = c.encoder->time_base;
    if (int code = avio_open(&c.format->pb, file, AVIO_FLAG_WRITE); code < 0) {
        return ffmpegError(code);
    }
    if (int code = avformat_write_header(c.format, nullptr); code < 0) {
        return ffmpegError(code);
    }
    // av_frame_get_buffer needs the format and size set first, to know how much to allocate.
    c.frame->format = AV_PIX_FMT_YUV420P;
    c.frame->width = c.width;
    c.frame->height = c.height;
    c.scaler =
        sws_getContext(c.width, c.height, AV_PIX_FMT_RGBA, c.width, c.height, AV_PIX_FMT_YUV420P,
                       SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (av_frame_get_buffer(c.frame, 0) < 0 || c.scaler == nullptr) {
        return "out of memory";
    }
    return std::nullopt;
}

// Sends a frame (null: the end) and writes every packet the encoder has ready.
std::optional<std::string> encode(TandemVideoEncoder& c, const AVFrame* frame) {
    if (int code = avcodec_send_frame(c.encoder, frame); code < 0) {
        return ffmpegError(code);
    }
    while (true) {
        const int code = avcodec_receive_packet(c.encoder, c.packet);
        // EAGAIN means the encoder wants more frames before it gives another packet, EOF that it
        // is flushed. Both are normal, so a frame may well be accepted without any packet being
        // written yet.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) {
            return std::nullopt;
        }
        if (code < 0) {
            return ffmpegError(code);
        }
        // Each frame lasts one tick of the frame rate, so the clip's length counts its last one.
        c.packet->duration = c.packet->duration > 0 ? c.packet->duration : 1;
        // From frame ticks to the stream's units: at 30 frames a second and a stream base of
        // 1/1000, timestamp 15 becomes 500.
        av_packet_rescale_ts(c.packet, c.encoder->time_base, c.stream->time_base);
        c.packet->stream_index = c.stream->index;
        // The call takes over the packet's data and leaves the packet blank, ready for the next
        // round.
        if (int written = av_interleaved_write_frame(c.format, c.packet); written < 0) {
            return ffmpegError(written);
        }
    }
}

// Turns an inner failure into the C interface's form: -1 with the reason copied out, or 0 with the
// buffer untouched.
int result(const std::optional<std::string>& failure, char* why, int whySize) {
    if (failure) {
        writeWhy(why, whySize, *failure);
        return -1;
    }
    return 0;
}

}  // namespace

TandemVideoEncoder* ffmpegOpenEncoder(const char* file, int width, int height, int framesPerSecond,
                                      int quality, char* why, int whySize) {
    // Faults are reported with the file; FFmpeg's own messages would repeat them.
    av_log_set_level(AV_LOG_QUIET);
    auto encoder = std::make_unique<TandemVideoEncoder>();
    // openCodec reads the size from the struct, so it is set first.
    encoder->width = width;
    encoder->height = height;
    if (result(openCodec(*encoder, file, framesPerSecond, quality), why, whySize) < 0) {
        return nullptr;
    }
    return encoder.release();
}

int ffmpegEncodeFrame(TandemVideoEncoder* encoder, const uint8_t* rgba, int64_t index, char* why,
                      int whySize) {
    TandemVideoEncoder& c = *encoder;
    // The encoder may still hold a reference to the previous picture; this gives the frame a
    // buffer of its own before the pixels are overwritten.
    if (int code = av_frame_make_writable(c.frame); code < 0) {
        return result(ffmpegError(code), why, whySize);
    }
    const std::uint8_t* const rows[] = {rgba};
    const int rowBytes[] = {c.width * 4};
    sws_scale(c.scaler, rows, rowBytes, 0, c.height, c.frame->data, c.frame->linesize);
    // Indices have to rise from frame to frame, as the encoder expects growing timestamps.
    c.frame->pts = index;
    return result(encode(c, c.frame), why, whySize);
}

int ffmpegFinishEncoder(TandemVideoEncoder* encoder, char* why, int whySize) {
    TandemVideoEncoder& c = *encoder;
    // A null frame flushes the encoder; its delayed packets have to reach the file before the
    // trailer does.
    if (std::optional<std::string> failure = encode(c, nullptr)) {
        return result(failure, why, whySize);
    }
    if (int code = av_write_trailer(c.format); code < 0) {
        return result(ffmpegError(code), why, whySize);
    }
    // Closing writes out what is still buffered, so a full disk may show only here. The handle
    // becomes null, and the destructor does not close it again.
    if (int code = avio_closep(&c.format->pb); code < 0) {
        return result(ffmpegError(code), why, whySize);
    }
    return 0;
}

void ffmpegCloseEncoder(TandemVideoEncoder* encoder) {
    delete encoder;
}

}  // namespace engine
