#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

#include "engine/platform/FileSystem.h"
#include "engine/render/ResourcePath.h"

namespace engine {

namespace {

std::map<std::string, AudioClipRef, std::less<>>& cache() {
    static std::map<std::string, AudioClipRef, std::less<>> clips;
    return clips;
}

std::uint32_t readLittle(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// The length in seconds from a RIFF/WAVE file's "fmt " and "data" chunks.
std::optional<float> wavLength(const std::string& bytes, std::string& problem) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        problem = "is not a RIFF/WAVE file";
        return std::nullopt;
    }
    std::uint32_t bytesPerSecond = 0;
    std::optional<std::uint32_t> dataSize;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = readLittle(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            bytesPerSecond = readLittle(bytes, body + 8, 4);
        } else if (id == "data") {
            dataSize = size;
            break;
        }
        at = body + size + (size % 2);
    }
    if (bytesPerSecond == 0 || !dataSize) {
        problem = "has no usable \"fmt \" and \"data\" chunks";
        return std::nullopt;
    }
    return static_cast<float>(static_cast<double>(*dataSize) / bytesPerSecond);
}

std::optional<float> metadataLength(const std::string& text, std::string& problem) {
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        problem = "is not a JSON object";
        return std::nullopt;
    }
    const auto it = document.find("length");
    if (it == document.end() || !it->is_number() || it->get<float>() <= 0.0f) {
        problem = "needs \"length\": a positive number of seconds";
        return std::nullopt;
    }
    return it->get<float>();
}

}  // namespace

AudioClip::AudioClip(std::string name, float length, std::string path)
    : name_(std::move(name)), length_(length), path_(std::move(path)) {}

AudioClipRef AudioClip::load(std::string_view path, std::string& error) {
    // Keyed by the folder too: tests switch content folders.
    const std::string key = ResourcePath::file("audio", path, "");
    if (const auto it = cache().find(key); it != cache().end()) {
        return it->second;
    }
    if (std::string problem = ResourcePath::problem(path); !problem.empty()) {
        error = "sound clip: " + problem;
        return nullptr;
    }
    const std::string wavFile = ResourcePath::file("audio", path, ".wav");
    const std::string jsonFile = ResourcePath::file("audio", path, ".json");
    std::string file = wavFile;
    std::optional<std::string> bytes = FileSystem::readAll(wavFile);
    if (!bytes) {
        file = jsonFile;
        bytes = FileSystem::readAll(jsonFile);
    }
    if (!bytes) {
        error = "no sound clip \"" + std::string(path) + "\": neither " + wavFile + " nor " +
                jsonFile + " can be read";
        return nullptr;
    }
    std::string problem;
    const std::optional<float> length =
        file == wavFile ? wavLength(*bytes, problem) : metadataLength(*bytes, problem);
    if (!length) {
        error = file + ": " + problem;
        return nullptr;
    }
    auto clip =
        std::make_shared<const AudioClip>(ResourcePath::lastPart(path), *length, std::string(path));
    cache().emplace(key, clip);
    return clip;
}

void AudioClip::clearCache() {
    cache().clear();
}

std::string FieldCodec<AudioClipRef>::read(const Json& data, AudioClipRef& out, LoadContext&) {
    if (data.is_null()) {
        out = nullptr;
        return {};
    }
    if (!data.is_string()) {
        return "expects the resource path of a sound clip, or null";
    }
    std::string error;
    AudioClipRef clip = AudioClip::load(data.get<std::string>(), error);
    if (!clip) {
        return error;
    }
    out = std::move(clip);
    return {};
}

Json FieldCodec<AudioClipRef>::write(const AudioClipRef& clip) {
    return clip ? Json(clip->path().empty() ? clip->name() : clip->path()) : Json(nullptr);
}

}  // namespace engine
