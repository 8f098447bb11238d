// Feeds arbitrary text to the scene loader as a scene file, with the game's components and its
// content folders (templates, materials, fonts, and the sounds the build makes), as the game
// loads its chapters. Besides
// the sanitizers' own checks: nothing throws, a fault names the file, and whatever loads can be
// written back as a scene dump.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/EngineContext.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneDump.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

#include "game/GameComponents.h"

// One context for the whole run, as the game has (kept to the end of the process).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::ContextSettings settings;
    settings.contentPath = TANDEM_FUZZ_CONTENT;
    settings.generatedContentPath = TANDEM_FUZZ_GENERATED_CONTENT;
    settings.registerTypes = game::registerGameComponents;
    settings.resetState = game::resetGameState;
    static const engine::EngineContext* const context = new engine::EngineContext(settings);
    static_cast<void>(context);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Log::clear();
    engine::TemplateLibrary::clear();
    std::string error;
    const std::optional<engine::Json> document = engine::JsonText::parse(text, error);
    if (!document) {
        if (error.rfind("line ", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    engine::SceneBuilder::Result built = engine::SceneBuilder::buildScene(*document, "fuzz.json");
    if (!built.ok()) {
        if (built.error->file != "fuzz.json" || built.error->message.empty() ||
            !built.roots.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const auto& root : built.roots) {
        static_cast<void>(engine::dumpObject(*root).dump());
    }
    return 0;
}
