/*
 * Each frame moves every live player's playback from the old map into a new one and brings the
 * player's image up to its time. A reader lasts as long as its player stays live with the same
 * file and start count.
 */
#include "engine/video/VideoDecoding.h"

#include <limits>

#include "engine/render/VideoPlayer.h"

namespace engine {

void VideoDecoding::render() {
    // Only live players keep their reader: one disabled or gone stops decoding.
    std::map<std::uint32_t, Playback> live;
    for (const Ref<VideoPlayer>& ref : VideoPlayer::livePlayers()) {
        if (VideoPlayer* player = ref.get()) {
            const std::uint32_t key = player->id().generation;
            Playback playback;
            if (auto found = playbacks_.find(key); found != playbacks_.end()) {
                playback = std::move(found->second);
            }
            follow(*player, playback);
            live.emplace(key, std::move(playback));
        }
    }
    // Playbacks that no live player claimed are destroyed here, and a reader's destructor waits
    // for its thread to finish.
    playbacks_ = std::move(live);
}

void VideoDecoding::follow(VideoPlayer& player, Playback& playback) {
    Image* image = player.targetImage();
    const VideoClipRef& clip = player.clipInfo();
    if (!clip || clip->file().empty() || !player.failure().empty()) {
        // This ends the reader, if there is one. The image is cleared only when the player has no
        // clip, so a failed player's image is left as it is.
        playback = {};
        if (image != nullptr && !player.hasClip()) {
            image->setPixels(nullptr);
        }
        return;
    }
    const bool started = playback.starts != player.starts() || playback.file != clip->file();
    if (started || !playback.reader) {
        if (!player.isPlaying()) {
            return;  // stopped: the image keeps the last frame it showed
        }
        std::string error;
        // The file and start count are stored even when opening fails. An earlier reader is
        // destroyed only after the new one has been opened.
        playback = {clip->file(), player.starts(),
                    VideoReader::open(clip->file(), player.isLooping(), error)};
        if (!playback.reader) {
            player.fail(error);
            return;
        }
    }
    // Past a clip's end every frame left is due, the last of them shows.
    const int lap = player.reachedEnd() ? std::numeric_limits<int>::max() : player.laps();
    const std::optional<VideoFrame> frame =
        playback.reader->due(lap, player.time(), waitForFrames_);
    // When no new frame is due the image keeps its present picture, for instance while the decoder
    // is still catching up.
    if (frame && image != nullptr) {
        image->setPixels(frame->pixels);
    }
    if (std::optional<std::string> failure = playback.reader->failure()) {
        player.fail(*failure);
        playback.reader.reset();
    }
}

}  // namespace engine
