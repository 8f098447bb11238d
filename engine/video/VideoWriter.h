#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/video/VideoCodecApi.h"

namespace engine {

// Writes RGBA frames (rows from the top down, all of one size) as a VP9 clip in a WebM file, at a
// fixed frame rate. The file appears only when finish() succeeds: until then the frames go to
// "<file>.part", which a failure or a writer dropped unfinished removes, so a half-written clip
// never takes the file's place. The same frames give the same bytes: one encoding thread,
// fixed quality, and no time, version or random identifier written into the file.
class VideoWriter {
public:
    struct Settings {
        int width = 0;   // even, at least 2
        int height = 0;  // even, at least 2
        int framesPerSecond = 30;
        // VP9's constant quality, 0 (best) .. 63; the tips look clean at 30.
        int quality = 30;
    };

    // Null, with error naming the file, when it cannot be written or the settings are unusable.
    static std::unique_ptr<VideoWriter> create(const std::string& file, const Settings& settings,
                                               std::string& error);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // Adds the next frame: width * height * 4 bytes. Fails (with the reason) once anything failed.
    std::optional<std::string> write(const std::uint8_t* rgba);
    // Writes the rest and puts the file in place.
    std::optional<std::string> finish();
    int framesWritten() const { return frames_; }

private:
    VideoWriter(std::string file, const Settings& settings);
    std::optional<std::string> open();
    void closeEncoder();
    std::optional<std::string> fail(const std::string& why);

    std::string file_;
    std::string partFile_;
    Settings settings_;
    const TandemVideoCodecApi* codec_ = nullptr;
    TandemVideoEncoder* encoder_ = nullptr;
    int frames_ = 0;
    std::optional<std::string> failure_;
    bool finished_ = false;
};

}  // namespace engine
