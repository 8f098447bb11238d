/*
 * Turns a resource path into a shared clip: it asks the cache, checks the path, takes the first
 * candidate file that exists, has the codec read its header and stores the result. Only a finished
 * clip enters the cache, so a failed load is tried afresh on the next call.
 */
#include "engine/render/VideoClip.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ResourcePath.h"
#include "engine/video/VideoCodecModule.h"

namespace engine {

namespace {

std::map<std::string, VideoClipRef, std::less<>>& loadedVideoClips() {
    static std::map<std::string, VideoClipRef, std::less<>> clips;
    return clips;
}

struct Header {
    float length = 0.0f;
    int width = 0;
    int height = 0;
};

// The length and picture size from a video file's header, or why they cannot be read.
std::optional<Header> readHeader(const std::string& file, std::string& problem) {
    const TandemVideoCodecApi* codec = VideoCodecModule::reader(problem);
    if (codec == nullptr) {
        return std::nullopt;
    }
    TandemVideoInfo info{};
    // Filled with zeros, so the reason reads as an empty string if the codec fails without writing
    // one.
    char why[kTandemVideoWhySize] = {};
    if (codec->readHeader(file.c_str(), &info, why, sizeof(why)) != 0) {
        problem = why;
        return std::nullopt;
    }
    return Header{static_cast<float>(info.length), info.width, info.height};
}

}  // namespace

VideoClip::VideoClip(std::string name, float length, int width, int height, std::string path,
                     std::string file)
    : name_(std::move(name)),
      length_(length),
      width_(width),
      height_(height),
      path_(std::move(path)),
      file_(std::move(file)) {}

VideoClipRef VideoClip::load(std::string_view path, std::string& error) {
    // Keyed by the folders too: tests switch content folders.
    const std::string key =
        ResourcePath::file("video", path, "") + '\n' + Platform::generatedContentPath();
    // A hit returns before the path is checked or a file looked up, so a file replaced on disk
    // goes unnoticed until clearCache().
    if (const auto it = loadedVideoClips().find(key); it != loadedVideoClips().end()) {
        return it->second;
    }
    if (std::string problem = ResourcePath::problem(path); !problem.empty()) {
        error = "video clip: " + problem;
        return nullptr;
    }
    const std::vector<std::string> files = ResourcePath::candidates("video", path, {".webm"});
    // The order of the candidates decides: when several exist, the earliest wins.
    const auto found = std::find_if(files.begin(), files.end(), FileSystem::exists);
    if (found == files.end()) {
        std::string tried;
        for (const std::string& file : files) {
            // The separator is left out before the first name, so two files read "a.webm, b.webm".
            tried += (tried.empty() ? "" : ", ") + file;
        }
        error = "no video clip \"" + std::string(path) + "\": none of " + tried + " exists";
        return nullptr;
    }
    std::string problem;
    const std::optional<Header> header = readHeader(*found, problem);
    if (!header) {
        error = *found + ": " + problem;
        return nullptr;
    }
    auto clip =
        std::make_shared<const VideoClip>(ResourcePath::lastPart(path), header->length,
                                          header->width, header->height, std::string(path), *found);
    loadedVideoClips().emplace(key, clip);
    return clip;
}

void VideoClip::clearCache() {
    // Clips still held elsewhere live on through their shared pointers; the next load of the same
    // path makes a separate object.
    loadedVideoClips().clear();
}

}  // namespace engine
