#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/WorldSystem.h"
#include "engine/video/VideoReader.h"

namespace engine {

class VideoPlayer;

// Decodes the clips of the playing video players (a VideoReader each, on its own thread) and,
// every frame before the interface is drawn, hands each player's image the frame due at the
// player's time. A player started again or given another clip gets a new reader; a faulty file
// makes its player fail (logged, naming the file). Players without a clip clear their image.
class VideoDecoding : public WorldSystem {
public:
    // With waitForFrames every frame waits for the decoder to reach the player's time, so runs
    // with a fixed frame duration (screenshots, recordings) show the same frames every time.
    explicit VideoDecoding(bool waitForFrames = false) : waitForFrames_(waitForFrames) {}

    void render() override;

private:
    struct Playback {
        std::string file;
        std::uint64_t starts = 0;
        std::unique_ptr<VideoReader> reader;
    };

    void follow(VideoPlayer& player, Playback& playback);

    bool waitForFrames_;
    std::map<std::uint32_t, Playback> playbacks_;  // by the player's generation
};

}  // namespace engine
