/*
 * Turns parsed options into a live engine context and opens the scene a run begins with. The
 * constructor builds the context, clears leftover temporary files, then applies the player's keys,
 * the interface scale and the requested service failures, so these are in place before
 * openFirstScene is called. A fault in the scene list or the key table is not reported by the
 * constructor but by openFirstScene, so a caller has to check that result before stepping the
 * world. After that, failedSceneLoad tells whether a later load went wrong.
 */
#include "app/GameSetup.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/services/EmbeddedAdvertising.h"
#include "engine/services/EmbeddedReview.h"
#include "engine/ui/KeyTable.h"

#include "game/GameComponents.h"
#include "game/core/SaveSystem.h"
#include "game/flow/InterfaceScaleChoice.h"

namespace tandem {

engine::ContextSettings GameSetup::contextSettings(const RunOptions& options) {
    engine::ContextSettings settings;
    settings.dataPath = options.dataDir.value_or("");
    // Without --content both paths keep the defaults of ContextSettings, and generatedDir is not
    // looked at; parse refuses --generated on its own.
    if (options.contentDir) {
        settings.contentPath = *options.contentDir;
        settings.generatedContentPath = options.generatedDir.value_or("");
    }
    settings.platform = options.platform == "ios"       ? engine::RuntimePlatform::IPhone
                        : options.platform == "android" ? engine::RuntimePlatform::Android
                                                        : engine::RuntimePlatform::Desktop;
    settings.seed = options.seed;
    settings.registerTypes = game::registerGameComponents;
    settings.resetState = game::resetGameState;
    return settings;
}

GameSetup::GameSetup(const RunOptions& options)
    : options_(options),
      context_(std::make_unique<engine::EngineContext>(contextSettings(options))) {
    removeStaleTemporaries();
    // The player's own keys, over the table (a faulty table stops the start in openFirstScene).
    if (auto* keys = world().system<engine::KeyTable>(); !keys->tableError()) {
        keys->loadPlayerLayer();
    }
    game::InterfaceScaleChoice::applyStored();
    auto* ads = world().system<engine::EmbeddedAdvertising>();
    // Show is the fallback, so a further word accepted by parse needs its own branch here or it
    // would make showing fail. Repeated flags add up: load and show given together make both
    // operations fail.
    for (const std::string& failure : options.adsFailures) {
        using Operation = engine::EmbeddedAdvertising::Operation;
        ads->setFailing(failure == "initialize" ? Operation::Initialize
                        : failure == "load"     ? Operation::Load
                                                : Operation::Show,
                        true);
    }
    auto* review = world().system<engine::EmbeddedReview>();
    for (const std::string& failure : options.reviewFailures) {
        review->setFailing(failure == "request" ? engine::EmbeddedReview::Step::Request
                                                : engine::EmbeddedReview::Step::Launch,
                           true);
    }
}

GameSetup::~GameSetup() = default;

void GameSetup::removeStaleTemporaries() {
    std::vector<std::string> names = {
        std::string(engine::Settings::kFileName),
        std::filesystem::path(game::SaveSystem::savePath()).filename().string()};
    for (std::string& guard : game::SaveSystem::guardFileNames()) {
        names.push_back(std::move(guard));
    }
    for (const std::string& removed : engine::FileSystem::removeStaleTemporaries(
             engine::Platform::persistentDataPath(), names)) {
        engine::Log::info("Removed " + removed + ", left by an interrupted write");
    }
}

std::optional<std::string> GameSetup::openFirstScene() {
    engine::SceneManager& scenes = engine::SceneManager::current();
    if (std::optional<engine::LoadError> error = scenes.listError()) {
        return error->text();
    }
    // The constructor leaves out the player's keys when the table is faulty; the fault itself
    // surfaces here and stops the start.
    if (const std::optional<engine::LoadError>& error =
            world().system<engine::KeyTable>()->tableError()) {
        return error->text();
    }
    // front() below needs a list that is not empty. An empty list is refused even when --scene
    // names a scene.
    if (scenes.sceneList().empty()) {
        return "the scene list is empty";
    }
    const std::string first = options_.scene ? *options_.scene : scenes.sceneList().front();
    if (std::optional<engine::LoadError> error = scenes.openNow(first)) {
        return error->text();
    }
    return std::nullopt;
}

std::optional<std::string> GameSetup::failedSceneLoad() const {
    const std::optional<engine::LoadError>& failure =
        context_->world().system<engine::SceneManager>()->failedLoad();
    return failure ? std::optional<std::string>("Scene not loaded: " + failure->text())
                   : std::nullopt;
}

}  // namespace tandem
