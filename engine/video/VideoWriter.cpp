/*
 * Frames pass through here to an encoder reached by the codec module's function table, and they
 * collect in a ".part" file that is renamed once the clip is complete. An error goes through
 * fail(), which keeps the message, closes the encoder and deletes the part file, so later write()
 * and finish() calls return that same message. One writer makes one clip: create(), then write()
 * for each frame, then finish().
 */
#include "engine/video/VideoWriter.h"

#include <filesystem>
#include <system_error>

#include "engine/video/VideoCodecModule.h"

namespace engine {

std::unique_ptr<VideoWriter> VideoWriter::create(const std::string& file, const Settings& settings,
                                                 std::string& error) {
    const bool evenSize = settings.width >= 2 && settings.height >= 2 && settings.width % 2 == 0 &&
                          settings.height % 2 == 0;
    // An odd size such as 641x360 is refused here, before any file is touched.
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
    // The encoder has to let go of the part file before it is removed. After fail() both steps
    // find nothing left to do.
    closeEncoder();
    if (!finished_) {
        std::error_code ignored;
        std::filesystem::remove(partFile_, ignored);
    }
}

void VideoWriter::closeEncoder() {
    // Also guards codec_, which is still null when the module could not be loaded.
    if (encoder_ != nullptr) {
        codec_->closeEncoder(encoder_);
        encoder_ = nullptr;
    }
}

std::optional<std::string> VideoWriter::fail(const std::string& why) {
    failure_ = "cannot write video clip " + file_ + ": " + why;
    closeEncoder();
    std::error_code ignored;
    std::filesystem::remove(partFile_, ignored);
    return failure_;
}

std::optional<std::string> VideoWriter::open() {
    std::string moduleError;
    codec_ = VideoCodecModule::get(moduleError);
    if (codec_ == nullptr) {
        return fail(moduleError);
    }
    char why[kTandemVideoWhySize] = {};
    encoder_ =
        codec_->openEncoder(partFile_.c_str(), settings_.width, settings_.height,
                            settings_.framesPerSecond, settings_.quality, why, kTandemVideoWhySize);
    if (encoder_ == nullptr) {
        return fail(why);
    }
    return std::nullopt;
}

std::optional<std::string> VideoWriter::write(const std::uint8_t* rgba) {
    if (failure_ || finished_) {
        return failure_ ? failure_ : "cannot write video clip " + file_ + ": already finished";
    }
    char why[kTandemVideoWhySize] = {};
    // frames_ is the index of this frame, so the first gets 0; it moves on only after success.
    if (codec_->encodeFrame(encoder_, rgba, frames_, why, kTandemVideoWhySize) != 0) {
        return fail(why);
    }
    ++frames_;
    return std::nullopt;
}

std::optional<std::string> VideoWriter::finish() {
    // A second call after success returns the empty failure_, so it counts as success again.
    if (failure_ || finished_) {
        return failure_;
    }
    if (frames_ == 0) {
        return fail("no frames");
    }
    char why[kTandemVideoWhySize] = {};
    if (codec_->finishEncoder(encoder_, why, kTandemVideoWhySize) != 0) {
        return fail(why);
    }
    // The encoder goes before the rename, so nothing still holds the part file when it takes its
    // final name.
    closeEncoder();
    std::error_code renamed;
    std::filesystem::rename(partFile_, file_, renamed);
    if (renamed) {
        return fail(renamed.message());
    }
    finished_ = true;
    return std::nullopt;
}

}  // namespace engine
