/*
 * Finds the file behind a clip path, works out its length in seconds and shares the resulting clip
 * through a cache. AudioClip::load looks in the cache first, then checks the path, picks an
 * existing file and asks clipLength for the duration, from either a sound header or JSON metadata.
 * Helpers report a fault as a bare phrase, and load puts the file name in front of it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <sndfile.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ResourcePath.h"

namespace engine {

namespace {

std::map<std::string, AudioClipRef, std::less<>>& cache() {
    static std::map<std::string, AudioClipRef, std::less<>> clips;
    return clips;
}

// The length in seconds from a sound file's header, read by libsndfile (WAV, Ogg Vorbis, ...).
std::optional<float> soundLength(const std::string& file, std::string& problem) {
    // Zeroed because libsndfile requires the format field to be 0 when opening an ordinary file
    // for reading.
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (sound == nullptr) {
        // With no handle to ask, a null argument yields the reason the last open failed.
        problem = std::string("cannot be read as a sound: ") + sf_strerror(nullptr);
        return std::nullopt;
    }
    sf_close(sound);
    if (info.samplerate <= 0 || info.frames <= 0) {
        problem = "holds no samples";
        return std::nullopt;
    }
    // Divided as double because a long frame count can exceed what a float holds exactly; 66150
    // frames at 44100 Hz give 1.5 seconds.
    return static_cast<float>(static_cast<double>(info.frames) / info.samplerate);
}

std::optional<float> metadataLength(const std::string& text, std::string& problem) {
    std::string why;
    const std::optional<Json> document = JsonText::parse(text, why);
    if (!document || !document->is_object()) {
        problem = document ? "is not a JSON object" : "is not valid JSON (" + why + ")";
        return std::nullopt;
    }
    const auto it = document->find("length");
    // Written as a negated comparison so that NaN is refused along with zero and negatives. The
    // finite check catches numbers too large for a float, such as 1e39.
    if (it == document->end() || !it->is_number() || !(it->get<float>() > 0.0f) ||
        !std::isfinite(it->get<float>())) {
        problem = "needs \"length\": a positive number of seconds";
        return std::nullopt;
    }
    return it->get<float>();
}

// A metadata file gives only the length; a sound file gives its samples too.
std::optional<float> clipLength(const std::string& file, std::string& problem) {
    if (!file.ends_with(".json")) {
        return soundLength(file, problem);
    }
    const std::optional<std::string> text = FileSystem::readAll(file);
    if (!text) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return metadataLength(*text, problem);
}

}  // namespace

AudioClip::AudioClip(std::string name, float length, std::string path, std::string file)
    : name_(std::move(name)), length_(length), path_(std::move(path)), file_(std::move(file)) {}

AudioClipRef AudioClip::load(std::string_view path, std::string& error) {
    // Keyed by the folders too: tests switch content folders.
    const std::string key =
        ResourcePath::file("audio", path, "") + '\n' + Platform::generatedContentPath();
    // A hit returns before any path or file check and leaves error untouched.
    if (const auto it = cache().find(key); it != cache().end()) {
        return it->second;
    }
    if (std::string problem = ResourcePath::problem(path); !problem.empty()) {
        error = "sound clip: " + problem;
        return nullptr;
    }
    const std::vector<std::string> files =
        ResourcePath::candidates("audio", path, {".ogg", ".wav", ".json"});
    // The first candidate that exists wins, even if it then proves unreadable; the others are not
    // tried.
    const auto found = std::find_if(files.begin(), files.end(), FileSystem::exists);
    if (found == files.end()) {
        std::string tried;
        for (const std::string& file : files) {
            tried += (tried.empty() ? "" : ", ") + file;
        }
        error = "no sound clip \"" + std::string(path) + "\": none of " + tried + " exists";
        return nullptr;
    }
    std::string problem;
    const std::optional<float> length = clipLength(*found, problem);
    // Failures are not cached, so the next call looks at the disk again.
    if (!length) {
        error = *found + ": " + problem;
        return nullptr;
    }
    // A clip known only by metadata gets an empty file name, which marks it as having a length but
    // no samples to play.
    const bool hasSamples = !found->ends_with(".json");
    auto clip = std::make_shared<const AudioClip>(ResourcePath::lastPart(path), *length,
                                                  std::string(path), hasSamples ? *found : "");
    cache().emplace(key, clip);
    return clip;
}

void AudioClip::clearCache() {
    // Clips still held elsewhere stay alive through their shared pointers, but loading the same
    // path again makes a separate object.
    cache().clear();
}

}  // namespace engine
