#pragma once

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

#include "tests/TestDataFolder.h"

namespace engine::testing {

// The target of the fixture scene's button: counts the clicks that reach it.
class ClickReceiver : public Behaviour {
public:
    static void describe(TypeBuilder<ClickReceiver>& t) {
        t.method("onClickStartGame", &ClickReceiver::onClickStartGame)
            .method("openMenu", &ClickReceiver::openMenu)
            .method("closeMenu", &ClickReceiver::closeMenu);
    }
    void onClickStartGame() { ++clicks; }
    void openMenu() { ++opened; }
    void closeMenu() { ++closed; }
    int clicks = 0;
    int opened = 0;
    int closed = 0;
};

// A hidden 1280x720 window on SDL's offscreen driver (Mesa's software OpenGL, no display needed),
// a world with the engine's systems and the renderer, and the tests' scenes.
class DesktopFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Log::clear();
        Input::reset();
        Input::setScreenSize(kWidth, kHeight);
        Platform::setContentPath(TANDEM_TEST_DATA);
        ownData = std::make_unique<TestDataFolder>();
        registerEngineComponents();
        ComponentRegistry::instance().add<ClickReceiver>("ClickReceiver");
        std::string error;
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        window = Window::open(options, error);
        ASSERT_NE(window, nullptr) << error;
        ASSERT_EQ(window->width(), kWidth);
        world = std::make_unique<World>();
        addEngineSystems(*world);
    }
    void TearDown() override {
        world.reset();
        window.reset();
        ownData.reset();
    }

    GlRenderer& addRenderer() { return *world->addSystem(std::make_unique<GlRenderer>(*window)); }
    void open(const std::string& scene) {
        if (const std::optional<LoadError> error = world->system<SceneManager>()->openNow(scene)) {
            throw std::runtime_error("cannot open " + scene + ": " + error->text());
        }
    }
    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            world->step(dt);
        }
    }

    std::unique_ptr<TestDataFolder> ownData;
    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
};

}  // namespace engine::testing
