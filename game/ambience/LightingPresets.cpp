/*
 * Loads lighting presets from JSON files and shares each loaded set through a cache keyed by file
 * name. load asks the cache first, then checks the path, reads and parses the text and lets
 * readPresets fill a new object. Each step that fails sets error and returns null before anything
 * is cached.
 */
#include "game/ambience/LightingPresets.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/FileSystem.h"
#include "engine/platform/ResourcePath.h"

namespace game {
namespace {

std::map<std::string, LightingPresetsRef, std::less<>>& cache() {
    static std::map<std::string, LightingPresetsRef, std::less<>> presets;
    return presets;
}

// Reads the three gradients, or says which key is wrong.
std::string readPresets(const engine::Json& document, LightingPresets& out) {
    // An empty return value means success; any other text is the end of a message that load begins
    // with the file name.
    if (!document.is_object()) {
        return "is not a JSON object";
    }
    struct Key {
        const char* name;
        engine::Gradient* gradient;
    };
    const Key keys[] = {{"AmbientColor", &out.AmbientColor},
                        {"DirectionalColor", &out.DirectionalColor},
                        {"FogColor", &out.FogColor}};
    // The file's own keys are checked before the missing ones, so a misspelt "FogColour" is
    // reported as unknown rather than as an absent "FogColor".
    for (const auto& [name, value] : document.items()) {
        const Key* key = nullptr;
        for (const Key& k : keys) {
            key = name == k.name ? &k : key;
        }
        if (key == nullptr) {
            return "has an unknown key \"" + name + "\"";
        }
        // A fault here may leave earlier gradients already written to out; load then drops the
        // whole object.
        if (std::string error = engine::FieldCodec<engine::Gradient>::read(value, *key->gradient,
                                                                           engine::outsideScenes());
            !error.empty()) {
            return "\"" + name + "\" " + error;
        }
    }
    for (const Key& k : keys) {
        if (!document.contains(k.name)) {
            return "has no \"" + std::string(k.name) + "\"";
        }
    }
    return {};
}

}  // namespace

LightingPresetsRef LightingPresets::load(std::string_view path, std::string& error) {
    const std::string file = engine::ResourcePath::file("lighting", path, ".json");
    if (const auto it = cache().find(file); it != cache().end()) {
        return it->second;
    }
    if (std::string problem = engine::ResourcePath::problem(path); !problem.empty()) {
        error = "lighting presets: " + problem;
        return nullptr;
    }
    const std::optional<std::string> text = engine::FileSystem::readAll(file);
    if (!text) {
        error = "no lighting presets \"" + std::string(path) + "\": " + file + " cannot be read";
        return nullptr;
    }
    // With exceptions turned off, bad text gives a discarded value, which must be tested before
    // readPresets or it would be reported as not being an object.
    const engine::Json document = engine::Json::parse(*text, nullptr, false);
    auto presets = std::make_shared<LightingPresets>();
    const std::string problem =
        document.is_discarded() ? "is not valid JSON" : readPresets(document, *presets);
    if (!problem.empty()) {
        error = file + ": " + problem;
        return nullptr;
    }
    presets->path = std::string(path);
    // Only a complete set is stored, so a failed load is tried afresh on the next call.
    cache().emplace(file, presets);
    return presets;
}

void LightingPresets::clearCache() {
    // This drops the cache's share alone; a component that holds a preset keeps its old colours
    // until it loads again.
    cache().clear();
}

}  // namespace game
