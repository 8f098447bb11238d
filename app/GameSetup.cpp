#include "app/GameSetup.h"

#include <filesystem>

#include "engine/EngineComponents.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/services/EmbeddedAdvertising.h"
#include "engine/services/EmbeddedReview.h"
#include "engine/ui/KeyTable.h"
#include "engine/ui/UiHitTest.h"

#include "game/GameComponents.h"
#include "game/core/SaveSystem.h"

namespace tandem {

GameSetup::GameSetup(const RunOptions& options) : options_(options) {
    engine::Platform::setPersistentDataPath(
        options.dataDir ? *options.dataDir : engine::Platform::defaultPersistentDataPath());
    if (options.contentDir) {
        engine::Platform::setContentPath(*options.contentDir, options.generatedDir.value_or(""));
    }
    engine::Platform::setRuntime(options.platform == "ios" ? engine::RuntimePlatform::IPhone
                                 : options.platform == "android"
                                     ? engine::RuntimePlatform::Android
                                     : engine::RuntimePlatform::Desktop);
    engine::Platform::requestQuit(false);
    removeStaleTemporaries();
    engine::Settings::reload();
    engine::TemplateLibrary::clear();
    engine::Input::reset();
    // A finger on the interface belongs to the interface, not to the camera gestures.
    engine::Input::setPointerHitTest(engine::UiHitTest::isOverInterface);
    engine::Random::seed(options.seed);
    engine::registerEngineComponents();
    game::registerGameComponents();
    world_ = std::make_unique<engine::World>();
    engine::addEngineSystems(*world_);
    auto* ads = world_->system<engine::EmbeddedAdvertising>();
    for (const std::string& failure : options.adsFailures) {
        using Operation = engine::EmbeddedAdvertising::Operation;
        ads->setFailing(failure == "initialize" ? Operation::Initialize
                        : failure == "load"     ? Operation::Load
                                                : Operation::Show,
                        true);
    }
    auto* review = world_->system<engine::EmbeddedReview>();
    for (const std::string& failure : options.reviewFailures) {
        review->setFailing(failure == "request" ? engine::EmbeddedReview::Step::Request
                                                : engine::EmbeddedReview::Step::Launch,
                           true);
    }
}

GameSetup::~GameSetup() {
    world_.reset();
}

void GameSetup::removeStaleTemporaries() {
    const std::vector<std::string> names = {
        std::string(engine::Settings::kFileName),
        std::filesystem::path(game::SaveSystem::savePath()).filename().string()};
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
    if (const std::optional<engine::LoadError>& error =
            world_->system<engine::KeyTable>()->tableError()) {
        return error->text();
    }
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
        world_->system<engine::SceneManager>()->failedLoad();
    return failure ? std::optional<std::string>("Scene not loaded: " + failure->text())
                   : std::nullopt;
}

}  // namespace tandem
