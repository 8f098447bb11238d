#include "engine/EngineContext.h"

#include "engine/EngineComponents.h"
#include "engine/animation/Motion.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationService.h"
#include "engine/math/Random.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VideoClip.h"
#include "engine/render/VideoPlayer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/text/FontLibrary.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/UiHitTest.h"

namespace engine {

EngineContext::EngineContext(ContextSettings settings) : settings_(std::move(settings)) {
    resetStores();
    Platform::setPersistentDataPath(
        settings_.dataPath.empty() ? Platform::defaultPersistentDataPath() : settings_.dataPath);
    if (settings_.contentPath) {
        Platform::setContentPath(*settings_.contentPath, settings_.generatedContentPath);
    }
    Platform::setRuntime(settings_.platform);
    Settings::reload();
    Random::seed(settings_.seed);
    // A finger on the interface belongs to the interface, not to the camera gestures.
    Input::setPointerHitTest(UiHitTest::isOverInterface);
    registerEngineComponents();
    if (settings_.registerTypes) {
        settings_.registerTypes();
    }
    world_ = std::make_unique<World>();
    addEngineSystems(*world_);
}

EngineContext::~EngineContext() {
    world_.reset();
    resetStores();
}

// Every store back to what a fresh process has (the log keeps its sink, which belongs to
// whoever prints it; object ids keep rising, so a handle kept from an earlier context never
// names an object of this one).
void EngineContext::resetStores() const {
    if (settings_.resetState) {
        settings_.resetState();
    }
    Log::clear();
    Input::reset();
    KeyActions::stopCatching();
    Canvas::setInterfaceScale(1.0f);
    Platform::setPersistentDataPath(Platform::defaultPersistentDataPath());
    Platform::setContentPath(Platform::executableFolder() + "/data",
                             Platform::executableFolder() + "/generated");
    Platform::setRuntime(RuntimePlatform::Desktop);
    Platform::requestQuit(false);
    FileSystem::setBeforeRenameHookForTests(nullptr);
    Settings::reload();
    Random::seed(Random::kDefaultSeed);
    Time::reset();
    Object::releaseFreeSlots();
    TemplateLibrary::clear();
    LocalizationService::instance().reset();
    FontLibrary::clear();
    Material::clearCache();
    AudioClip::clearCache();
    AudioSource::forgetSources();
    VideoClip::clearCache();
    VideoPlayer::forgetPlayers();
    Motion::clearCache();
    RenderSettings::reset();
}

}  // namespace engine
