/*
 * Compressed packets are read from a clip, fed to FFmpeg's decoder, and the resulting pictures are
 * scaled into RGBA rows. Decoding and conversion are two calls: ffmpegDecodeFrame leaves a picture
 * in the decoder's one AVFrame, and ffmpegConvertFrame copies it out and releases it. The draining
 * flag, set at the end of the file and cleared by a rewind, tells a decoder that needs more input
 * from one that has nothing left.
 */
#include "engine/video/codec/FfmpegDecoder.h"

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "engine/video/codec/FfmpegError.h"

// Owns every FFmpeg object of one open clip. The free functions accept null, so a decoder given up
// halfway through openCodec is cleaned up by the same destructor.
struct TandemVideoDecoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    int width = 0;
    int height = 0;
    bool draining = false;  // the file is read through: the decoder hands out what it holds

    ~TandemVideoDecoder() {
        avformat_close_input(&format);
        avcodec_free_context(&decoder);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
};

namespace engine {

namespace {

// Some streams do not start at timestamp 0; this offset is subtracted from frame times and is the
// target of a rewind. An unknown start counts as 0.
std::int64_t streamStart(const AVStream* stream) {
    return stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
}

// Null with why when the decoder cannot be set up.
std::unique_ptr<TandemVideoDecoder> openCodec(const char* file, TandemVideoInfo& info,
                                              std::string& why) {
    auto c = std::make_unique<TandemVideoDecoder>();
    if (int code = avformat_open_input(&c->format, file, nullptr, nullptr); code < 0) {
        why = ffmpegError(code);
        return nullptr;
    }
    if (int code = avformat_find_stream_info(c->format, nullptr); code < 0) {
        why = ffmpegError(code);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    // Picks the video stream and its decoder together; a negative result means there is no such
    // stream or no decoder for it.
    c->stream = av_find_best_stream(c->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (c->stream < 0 || decoder == nullptr) {
        why = "it holds no video this program can decode";
        return nullptr;
    }
    AVStream* stream = c->format->streams[c->stream];
    c->decoder = avcodec_alloc_context3(decoder);
    c->frame = av_frame_alloc();
    c->packet = av_packet_alloc();
    if (c->decoder == nullptr || c->frame == nullptr || c->packet == nullptr) {
        why = "out of memory";
        return nullptr;
    }
    // Copies the size and codec setup data from the container; it has to come before
    // avcodec_open2, which reads them.
    avcodec_parameters_to_context(c->decoder, stream->codecpar);
    c->decoder->thread_count = 1;  // the caller decodes on a worker thread already
    if (int code = avcodec_open2(c->decoder, decoder, nullptr); code < 0) {
        why = ffmpegError(code);
        return nullptr;
    }
    c->width = c->decoder->width;
    c->height = c->decoder->height;
    info.width = c->width;
    info.height = c->height;
    // The duration counts in units of AV_TIME_BASE (a million a second), so 2500000 gives 2.5
    // seconds. An unknown duration becomes 0 and is refused below.
    info.length =
        c->format->duration > 0 ? static_cast<double>(c->format->duration) / AV_TIME_BASE : 0.0;
    const AVRational rate = av_guess_frame_rate(c->format, stream, nullptr);
    // The inverse of the frame rate: 25/1 gives 1/25, or 0.04 seconds. Without a usable rate, 30
    // frames a second is assumed.
    info.frameDuration = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30.0;
    if (info.width <= 0 || info.height <= 0 || info.length <= 0.0) {
        why = "its header gives no picture size or length";
        return nullptr;
    }
    return c;
}

// Hands the decoder the next packet of the clip's video.
TandemVideoStatus sendPacket(TandemVideoDecoder& c, std::string& why) {
    const int read = av_read_frame(c.format, c.packet);
    if (read == AVERROR_EOF) {
        c.draining = true;
        // A null packet tells the decoder that no more input follows, so it releases the frames it
        // still holds back.
        avcodec_send_packet(c.decoder, nullptr);
        // Here this status means "carry on", not that a picture is ready; the loop in
        // ffmpegDecodeFrame then asks the decoder again.
        return kTandemVideoFrame;
    }
    if (read < 0) {
        why = ffmpegError(read);
        return kTandemVideoReadFault;
    }
    // Packets of other streams, such as sound, are dropped.
    if (c.packet->stream_index != c.stream) {
        av_packet_unref(c.packet);
        return kTandemVideoFrame;
    }
    const int sent = avcodec_send_packet(c.decoder, c.packet);
    // The decoder keeps its own reference to the data, so the packet is released before the result
    // is looked at, on success and failure alike.
    av_packet_unref(c.packet);
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
        why = ffmpegError(sent);
        return kTandemVideoDamaged;
    }
    return kTandemVideoFrame;
}

}  // namespace

// Reads just what the container's header tells, without setting up a decoder, which makes it
// cheaper than ffmpegOpenDecoder. The frame duration is left at 0.
int ffmpegReadHeader(const char* file, TandemVideoInfo* info, char* why, int whySize) {
    // Faults are reported with the clip's file; FFmpeg's own messages would only repeat them.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* format = nullptr;
    if (int code = avformat_open_input(&format, file, nullptr, nullptr); code < 0) {
        writeWhy(why, whySize, "cannot be read as a video: " + ffmpegError(code));
        return -1;
    }
    int result = -1;
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0) {
        writeWhy(why, whySize, "holds no video");
    } else if (format->duration <= 0) {
        writeWhy(why, whySize, "does not give its length");
    } else {
        const AVCodecParameters* codec = format->streams[stream]->codecpar;
        *info = {codec->width, codec->height, static_cast<double>(format->duration) / AV_TIME_BASE,
                 0.0};
        if (info->width <= 0 || info->height <= 0) {
            writeWhy(why, whySize, "does not give its picture size");
        } else {
            result = 0;
        }
    }
    // Every outcome after a successful open comes through here, so the file is closed whether or
    // not the header was usable.
    avformat_close_input(&format);
    return result;
}

TandemVideoDecoder* ffmpegOpenDecoder(const char* file, TandemVideoInfo* info, char* why,
                                      int whySize) {
    av_log_set_level(AV_LOG_QUIET);
    std::string problem;
    std::unique_ptr<TandemVideoDecoder> decoder = openCodec(file, *info, problem);
    if (!decoder) {
        writeWhy(why, whySize, problem);
    }
    // Ownership passes to the caller, who gives it back through ffmpegCloseDecoder; after a
    // failure this is null.
    return decoder.release();
}

TandemVideoStatus ffmpegDecodeFrame(TandemVideoDecoder* decoder, double* time, char* why,
                                    int whySize) {
    TandemVideoDecoder& c = *decoder;
    std::string problem;
    while (true) {
        // Asks for a picture first and reads the file only when the decoder wants input, since one
        // packet need not give exactly one picture.
        const int code = avcodec_receive_frame(c.decoder, c.frame);
        if (code == 0) {
            const AVStream* stream = c.format->streams[c.stream];
            // Timestamps count in the stream's time base: with 1/1000, a start of 0 and a
            // timestamp of 40, the time is 0.04 seconds. A time of -1 tells the caller that the
            // frame carries none.
            const std::int64_t pts = c.frame->best_effort_timestamp;
            *time = pts != AV_NOPTS_VALUE
                        ? static_cast<double>(pts - streamStart(stream)) * av_q2d(stream->time_base)
                        : -1.0;
            return kTandemVideoFrame;
        }
        if (code == AVERROR_EOF || (code == AVERROR(EAGAIN) && c.draining)) {
            return kTandemVideoEnd;
        }
        if (code != AVERROR(EAGAIN)) {
            writeWhy(why, whySize, ffmpegError(code));
            return kTandemVideoDamaged;
        }
        if (TandemVideoStatus status = sendPacket(c, problem); status != kTandemVideoFrame) {
            writeWhy(why, whySize, problem);
            return status;
        }
    }
}

int ffmpegConvertFrame(TandemVideoDecoder* decoder, uint8_t* rgba) {
    TandemVideoDecoder& c = *decoder;
    // The scaler is rebuilt only when a frame's size or pixel format changes. Output keeps the
    // size found at opening, so a 320x180 frame in a 640x360 clip is enlarged and the caller's
    // buffer still fits.
    c.scaler = sws_getCachedContext(
        c.scaler, c.frame->width, c.frame->height, static_cast<AVPixelFormat>(c.frame->format),
        c.width, c.height, AV_PIX_FMT_RGBA, SWS_BILINEAR | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (c.scaler == nullptr) {
        av_frame_unref(c.frame);
        return -1;
    }
    // One packed plane without padding between rows: a width of 640 gives 2560 bytes a row.
    std::uint8_t* const rows[] = {rgba};
    const int rowBytes[] = {c.width * 4};
    sws_scale(c.scaler, c.frame->data, c.frame->linesize, 0, c.frame->height, rows, rowBytes);
    av_frame_unref(c.frame);
    return 0;
}

int ffmpegRewind(TandemVideoDecoder* decoder, char* why, int whySize) {
    TandemVideoDecoder& c = *decoder;
    const std::int64_t start = streamStart(c.format->streams[c.stream]);
    // Seeking backward lands on a keyframe at or before the start, where decoding can begin
    // without earlier pictures.
    if (int code = av_seek_frame(c.format, c.stream, start, AVSEEK_FLAG_BACKWARD); code < 0) {
        writeWhy(why, whySize, ffmpegError(code));
        return -1;
    }
    // Drops pictures left from before the seek and lets a drained decoder accept packets again.
    avcodec_flush_buffers(c.decoder);
    c.draining = false;
    return 0;
}

void ffmpegCloseDecoder(TandemVideoDecoder* decoder) {
    delete decoder;
}

}  // namespace engine
