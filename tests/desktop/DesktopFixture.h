#pragma once

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

#include "tests/ContextFixture.h"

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
// a context with the engine's systems (and the renderer once a test adds it), and the tests'
// scenes.
class DesktopFixture : public ContextFixture {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ContextFixture::SetUp();
        Input::setScreenSize(kWidth, kHeight);
        ComponentRegistry::instance().add<ClickReceiver>("ClickReceiver");
        std::string error;
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        window = Window::open(options, error);
        ASSERT_NE(window, nullptr) << error;
        ASSERT_EQ(window->width(), kWidth);
    }
    // The renderer goes with the world, while its window is still open.
    void TearDown() override {
        ContextFixture::TearDown();
        window.reset();
    }

    GlRenderer& addRenderer() { return *world->addSystem(std::make_unique<GlRenderer>(*window)); }

    std::unique_ptr<Window> window;
};

}  // namespace engine::testing
