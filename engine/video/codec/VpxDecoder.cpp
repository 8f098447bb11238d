/*
 * Reads a WebM clip into memory and turns its VP9 frames into RGBA pictures one at a time. The
 * parser calls ClipGatherer, which fills a Clip with the first video track's description and
 * packets. vpxOpenDecoder takes that Clip into a TandemVideoDecoder, vpxDecodeFrame feeds its
 * packets to libvpx until a picture comes out, and vpxConvertFrame uses up that picture. The
 * picture belongs to the codec, so it must be converted before the next decode, rewind or close.
 * Rewinding replaces the codec but keeps the packets, so the file is not read again.
 */
#include "engine/video/codec/VpxDecoder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <webm/callback.h>
#include <webm/file_reader.h>
#include <webm/webm_parser.h>

namespace {

// One compressed frame of the clip's video track, and when it is shown.
struct Packet {
    std::vector<std::uint8_t> bytes;
    // While the file is parsed this is the file's own time; vpxOpenDecoder then subtracts the
    // first packet's time.
    double time = 0.0;  // seconds from the first frame
};

// What the file holds: the video track's size, codec and frames.
struct Clip {
    int width = 0;
    int height = 0;
    // In seconds; it stays 0 when the file gives no duration, and readClip then refuses the file.
    double length = 0.0;
    // In seconds; 0 until the track or vpxOpenDecoder's fallback supplies one.
    double frameDuration = 0.0;
    // Also the sign that a video track was found: readClip takes an empty codec to mean there is
    // none.
    std::string codec;
    // In file order, which is the order they must be fed to the decoder.
    std::vector<Packet> packets;
};

// Returned by the gatherer to stop at the first cluster when only the header is wanted.
constexpr std::int32_t kHeaderRead = 1;

// Gathers the first video track and its frames as the parser walks the file.
class ClipGatherer : public webm::Callback {
public:
    explicit ClipGatherer(Clip& clip, bool headerOnly) : clip_(clip), headerOnly_(headerOnly) {}

    webm::Status OnInfo(const webm::ElementMetadata&, const webm::Info& info) override {
        // The scale is in nanoseconds per timecode unit: 1,000,000 gives 0.001 s, so a duration of
        // 5000 units becomes 5 s. It is set before the duration below, which counts in the same
        // units.
        scale_ = static_cast<double>(info.timecode_scale.value()) * 1e-9;
        if (info.duration.is_present()) {
            clip_.length = info.duration.value() * scale_;
        }
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnTrackEntry(const webm::ElementMetadata&,
                              const webm::TrackEntry& track) override {
        // A track_ of 0 means no video track has been chosen yet, so later video tracks are passed
        // over and cannot overwrite the first one's size and codec.
        if (track_ != 0 || !track.video.is_present() ||
            track.track_type.value() != webm::TrackType::kVideo) {
            return webm::Status(webm::Status::kOkCompleted);
        }
        track_ = track.track_number.value();
        clip_.codec = track.codec_id.value();
        clip_.width = static_cast<int>(track.video.value().pixel_width.value());
        clip_.height = static_cast<int>(track.video.value().pixel_height.value());
        if (track.default_duration.is_present()) {
            clip_.frameDuration = static_cast<double>(track.default_duration.value()) * 1e-9;
        }
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster,
                                webm::Action* action) override {
        // A status that is not OK makes the parser stop and hand it back from Feed, where readClip
        // recognises it as success. By then the track must have been seen, or the clip counts as
        // holding no video.
        if (headerOnly_) {
            return webm::Status(kHeaderRead);
        }
        // Block timecodes are relative to their cluster, so blockBegins needs this one to place
        // each block.
        clusterTime_ = cluster.timecode.value();
        *action = webm::Action::kRead;
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                    webm::Action* action) override {
        return blockBegins(block, action);
    }

    webm::Status OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block,
                              webm::Action* action) override {
        return blockBegins(block, action);
    }

    webm::Status OnFrame(const webm::FrameMetadata&, webm::Reader* reader,
                         std::uint64_t* bytesRemaining) override {
        // A frame of another track goes to the base class's handler and leaves no packet.
        if (!inVideoBlock_) {
            return webm::Callback::OnFrame({}, reader, bytesRemaining);
        }
        Packet& packet = clip_.packets.emplace_back();
        packet.time = blockTime_;
        // This method finishes or fails the frame in a single call, so the bytes remaining on
        // entry are the whole frame's size.
        packet.bytes.resize(*bytesRemaining);
        std::uint8_t* at = packet.bytes.data();
        // A read may deliver less than asked for: a 1000-byte frame may come as 600 and then 400,
        // with the write position moving along.
        while (*bytesRemaining > 0) {
            std::uint64_t read = 0;
            const webm::Status status = reader->Read(*bytesRemaining, at, &read);
            at += read;
            *bytesRemaining -= read;
            // An OK status with nothing read would loop forever, so it is treated as the end of
            // the file. The unfinished packet is removed, which leaves only whole frames in the
            // clip.
            if (!status.ok() || (read == 0 && *bytesRemaining > 0)) {
                clip_.packets.pop_back();  // cut short
                return status.ok() ? webm::Status(webm::Status::kEndOfFile) : status;
            }
        }
        return webm::Status(webm::Status::kOkCompleted);
    }

private:
    webm::Status blockBegins(const webm::Block& block, webm::Action* action) {
        // Before a video track is known nothing matches, and the block is skipped.
        inVideoBlock_ = track_ != 0 && block.track_number == track_;
        // A block's timecode is signed and may lie before its cluster's. The cluster time is
        // therefore made signed before adding: 1000 and -20 give 980 units, or 0.98 s at the
        // default scale, where unsigned arithmetic would wrap round to a huge time.
        blockTime_ =
            static_cast<double>(static_cast<std::int64_t>(clusterTime_) + block.timecode) * scale_;
        *action = inVideoBlock_ ? webm::Action::kRead : webm::Action::kSkip;
        return webm::Status(webm::Status::kOkCompleted);
    }

    Clip& clip_;
    bool headerOnly_;
    double scale_ = 1e-3;  // seconds a timecode unit
    std::uint64_t track_ = 0;
    std::uint64_t clusterTime_ = 0;
    double blockTime_ = 0.0;
    bool inVideoBlock_ = false;
};

void writeWhy(char* why, int whySize, const std::string& text) {
    // The caller may pass no buffer. A text too long for the buffer is cut and still ends in a
    // null.
    if (why != nullptr && whySize > 0) {
        std::snprintf(why, static_cast<std::size_t>(whySize), "%s", text.c_str());
    }
}

// Parses the file; false with why when it cannot be read as WebM or holds no video.
bool readClip(const char* file, Clip& clip, bool headerOnly, std::string& why) {
    std::FILE* handle = std::fopen(file, "rb");
    if (handle == nullptr) {
        why = std::string("cannot be read as a video: ") + std::strerror(errno);
        return false;
    }
    webm::FileReader reader(handle);  // closes the file
    ClipGatherer gatherer(clip, headerOnly);
    webm::WebmParser parser;
    const webm::Status status = parser.Feed(&gatherer, &reader);
    // Stopping at the first cluster is how a header-only read ends, so it counts as read through.
    const bool readThrough = status.completed_ok() || status.code == kHeaderRead;
    if (!readThrough && (clip.codec.empty() || clip.length <= 0.0)) {
        why = "cannot be read as a video: not a WebM file, or a damaged one";
        return false;
    }
    // A file cut short after its header keeps the frames before the cut: the clip then ends
    // before the length its header gives, which the reader reports.
    if (clip.codec.empty()) {
        why = "holds no video";
        return false;
    }
    if (clip.length <= 0.0) {
        why = "does not give its length";
        return false;
    }
    if (clip.width <= 0 || clip.height <= 0) {
        why = "does not give its picture size";
        return false;
    }
    return true;
}

// The colour sums can leave the byte range: luma 255 with neutral chroma gives 278, which a plain
// cast would wrap to 22.
std::uint8_t clamped(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

// The state of one open clip. It stands outside the unnamed namespace because the functions in the
// header pass it to and from the caller as a handle.
struct TandemVideoDecoder {
    Clip clip;
    vpx_codec_ctx_t codec{};
    // Tells whether codec is set up, so that only an initialised context is destroyed.
    bool codecOpen = false;
    std::size_t next = 0;  // the next packet to decode
    bool flushed = false;  // every packet is in: the decoder hands out what it holds
    // libvpx's place among the pictures of the last decode; null starts from the first, so it is
    // reset before each new decode.
    vpx_codec_iter_t iterator = nullptr;
    // Owned by the codec, not by this struct; null when there is none or it has been converted
    // already.
    const vpx_image_t* image = nullptr;  // the frame ready
    double imageTime = 0.0;              // when the frames of the packet decoded last are shown

    ~TandemVideoDecoder() {
        if (codecOpen) {
            vpx_codec_destroy(&codec);
        }
    }
};

namespace {

// A fresh VP9 decoder for the clip's size; false when it cannot be set up.
bool startCodec(TandemVideoDecoder& decoder) {
    // Rewinding comes here with a codec still open, which has to be released before its context is
    // initialised again.
    if (decoder.codecOpen) {
        vpx_codec_destroy(&decoder.codec);
        decoder.codecOpen = false;
    }
    vpx_codec_dec_cfg_t config{};
    config.threads = 1;  // the caller decodes on a worker thread already
    config.w = static_cast<unsigned>(decoder.clip.width);
    config.h = static_cast<unsigned>(decoder.clip.height);
    decoder.codecOpen =
        vpx_codec_dec_init(&decoder.codec, vpx_codec_vp9_dx(), &config, 0) == VPX_CODEC_OK;
    return decoder.codecOpen;
}

}  // namespace

namespace engine {

// Stops before the frames, so it is cheap. The frame duration is reported as 0 and the codec is
// not checked: a clip in another codec passes here and is refused by vpxOpenDecoder. On failure
// info is left untouched.
int vpxReadHeader(const char* file, TandemVideoInfo* info, char* why, int whySize) {
    Clip clip;
    std::string problem;
    if (!readClip(file, clip, true, problem)) {
        writeWhy(why, whySize, problem);
        return -1;
    }
    *info = {clip.width, clip.height, clip.length, 0.0};
    return 0;
}

// On success the caller owns the decoder and gives it back through vpxCloseDecoder; on failure the
// result is null and why holds the reason.
TandemVideoDecoder* vpxOpenDecoder(const char* file, TandemVideoInfo* info, char* why,
                                   int whySize) {
    auto decoder = std::make_unique<TandemVideoDecoder>();
    std::string problem;
    if (!readClip(file, decoder->clip, false, problem)) {
        // This compares with the exact text readClip writes, so the two must be changed together.
        // It gives a file without video the same message as one in another codec.
        writeWhy(
            why, whySize,
            problem == "holds no video" ? "it holds no video this program can decode" : problem);
        return nullptr;
    }
    Clip& clip = decoder->clip;
    if (clip.codec != "V_VP9") {
        writeWhy(why, whySize, "it holds no video this program can decode");
        return nullptr;
    }
    if (!startCodec(*decoder)) {
        writeWhy(why, whySize, "the decoder cannot be set up");
        return nullptr;
    }
    if (!clip.packets.empty()) {
        // Copied before the loop, because the loop's first step sets the front packet's own time
        // to 0.
        const double first = clip.packets.front().time;
        for (Packet& packet : clip.packets) {
            packet.time -= first;
        }
    }
    // This relies on the times already starting at 0, so the second packet's time is the gap
    // between frames: 0.04 means 25 frames a second. With a single packet, or no gap, 30 a second
    // is assumed.
    if (clip.frameDuration <= 0.0) {
        clip.frameDuration = clip.packets.size() > 1 && clip.packets[1].time > 0.0
                                 ? clip.packets[1].time
                                 : 1.0 / 30.0;
    }
    *info = {clip.width, clip.height, clip.length, clip.frameDuration};
    return decoder.release();
}

// Hands out a waiting picture if there is one, otherwise feeds packets until one appears. A packet
// may yield no picture, and the loop then goes on to the next. With three packets that give one
// picture each, the fourth call flushes the codec, finds nothing more and returns the end.
TandemVideoStatus vpxDecodeFrame(TandemVideoDecoder* decoder, double* time, char* why,
                                 int whySize) {
    TandemVideoDecoder& c = *decoder;
    while (true) {
        if (const vpx_image_t* image = vpx_codec_get_frame(&c.codec, &c.iterator)) {
            c.image = image;
            *time = c.imageTime;
            return kTandemVideoFrame;
        }
        // Checked only after the codec has no picture left, so those released by the flush still
        // come out. Later calls keep returning the end until vpxRewind.
        if (c.flushed) {
            return kTandemVideoEnd;
        }
        c.iterator = nullptr;
        if (c.next == c.clip.packets.size()) {
            c.flushed = true;
            // Null data of size 0 tells libvpx that no more input follows. Pictures released by it
            // carry the last packet's time.
            vpx_codec_decode(&c.codec, nullptr, 0, nullptr, 0);
            continue;
        }
        // The position moves on before decoding, so after a damaged packet another call continues
        // with the one after it.
        const Packet& packet = c.clip.packets[c.next++];
        c.imageTime = packet.time;
        if (vpx_codec_decode(&c.codec, packet.bytes.data(),
                             static_cast<unsigned>(packet.bytes.size()), nullptr,
                             0) != VPX_CODEC_OK) {
            const char* detail = vpx_codec_error_detail(&c.codec);
            writeWhy(why, whySize,
                     std::string("a frame cannot be decoded: ") + vpx_codec_error(&c.codec) +
                         (detail != nullptr ? std::string(" (") + detail + ")" : ""));
            return kTandemVideoDamaged;
        }
    }
}

// The frame ready, from limited-range BT.601 YUV 4:2:0 to RGBA.
int vpxConvertFrame(TandemVideoDecoder* decoder, uint8_t* rgba) {
    const vpx_image_t* image = decoder->image;
    const Clip& clip = decoder->clip;
    // The caller's buffer must hold width * height * 4 bytes of the clip's size. A picture of
    // another size or layout is refused, since the loops below would run past its planes.
    if (image == nullptr || image->fmt != VPX_IMG_FMT_I420 ||
        static_cast<int>(image->d_w) != clip.width || static_cast<int>(image->d_h) != clip.height) {
        return -1;
    }
    for (int y = 0; y < clip.height; ++y) {
        const std::uint8_t* luma = image->planes[VPX_PLANE_Y] + y * image->stride[VPX_PLANE_Y];
        // Each chroma sample covers two by two pixels, so rows 0 and 1 both read chroma row 0.
        // Rows are found by stride, which can be wider than the picture.
        const std::uint8_t* blue =
            image->planes[VPX_PLANE_U] + (y / 2) * image->stride[VPX_PLANE_U];
        const std::uint8_t* red = image->planes[VPX_PLANE_V] + (y / 2) * image->stride[VPX_PLANE_V];
        std::uint8_t* out = rgba + static_cast<std::size_t>(y) * clip.width * 4;
        for (int x = 0; x < clip.width; ++x) {
            // The factors are scaled by 256; the shift by 8 removes that and the added 128 rounds.
            // Luma 16 gives 0 and luma 235 gives 255 when chroma is neutral.
            const int l = 298 * (luma[x] - 16);
            const int u = blue[x / 2] - 128;
            const int v = red[x / 2] - 128;
            // Luma 81 with chroma 90 and 240 gives l = 19370, u = -38 and v = 112: red comes to
            // 255, green to 0, and blue to -1, which is clamped to 0.
            out[0] = clamped((l + 409 * v + 128) >> 8);
            out[1] = clamped((l - 100 * u - 208 * v + 128) >> 8);
            out[2] = clamped((l + 516 * u + 128) >> 8);
            out[3] = 255;
            out += 4;
        }
    }
    // A picture converts once; calling again without a new decode returns -1.
    decoder->image = nullptr;
    return 0;
}

int vpxRewind(TandemVideoDecoder* decoder, char* why, int whySize) {
    // A fresh decoder: the one flushed at the clip's end holds nothing worth keeping.
    if (!startCodec(*decoder)) {
        writeWhy(why, whySize, "the decoder cannot be set up again");
        return -1;
    }
    // Everything that refers to the old codec or to the position in the clip is reset. imageTime
    // needs no reset, as it is set again before the next picture comes out.
    decoder->next = 0;
    decoder->flushed = false;
    decoder->iterator = nullptr;
    decoder->image = nullptr;
    return 0;
}

void vpxCloseDecoder(TandemVideoDecoder* decoder) {
    delete decoder;
}

}  // namespace engine
