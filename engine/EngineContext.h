#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

class World;

// What an engine context starts with.
struct ContextSettings {
    // The persistent data folder (save file, settings); empty for the user's own.
    std::string dataPath;
    // The content folder and the folder of what the build made from it; unset, "data" and
    // "generated" beside the program.
    std::optional<std::string> contentPath;
    std::string generatedContentPath;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::uint64_t seed = 1;
    // The code above the engine (the game): its component types, added after the engine's, and
    // its own process-wide state, reset with the engine's.
    std::function<void()> registerTypes;
    std::function<void()> resetState;
};

// The running engine: the world with the engine's systems, and every process-wide store of the
// engine (game time, object slots, templates, input, the log's lines, platform paths, settings,
// localisation, fonts, the material, clip and motion caches, render settings, the random
// generator) and of the code above it. A context starts them all afresh as it creates the world
// and resets them as a unit when it goes, so nothing one run or test leaves behind reaches the
// next; it adds the engine's component types and those of the code above it to the registry,
// which keeps types (they belong to the program, not to a run). There is one context at a time;
// the game's runners and every test harness make theirs through it.
class EngineContext {
public:
    // The duration of a frame wherever nothing says otherwise (the runners' default, tests).
    static constexpr float kFrameDuration = 1.0f / 60.0f;

    explicit EngineContext(ContextSettings settings = {});
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    World& world() { return *world_; }
    const ContextSettings& settings() const { return settings_; }

private:
    void resetStores() const;

    ContextSettings settings_;
    std::unique_ptr<World> world_;
};

}  // namespace engine
