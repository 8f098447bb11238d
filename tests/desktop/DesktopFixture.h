#pragma once

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"
#include "engine/window/DeviceInput.h"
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
// a context with the engine's systems (and the renderer once a test adds it), the tests' scenes,
// and the desktop's devices fed through SDL's event queue.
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
        devices.setSizes(kWidth, kHeight, kWidth, kHeight);
    }
    // The renderer goes with the world, while its window is still open.
    void TearDown() override {
        ContextFixture::TearDown();
        window.reset();
    }

    GlRenderer& addRenderer() { return *world->addSystem(std::make_unique<GlRenderer>(*window)); }

    // Pushes a real SDL mouse event (a left button change, or a move with the left button held),
    // then lets the device layer read SDL's queue as the window runner does, and steps one frame.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        if (type == SDL_MOUSEMOTION) {
            event.motion = {SDL_MOUSEMOTION, 0, 0, 0, SDL_BUTTON_LMASK, x, y, 0, 0};
        } else {
            event.button.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SDL_Event received;
        while (SDL_PollEvent(&received) != 0) {
            devices.handle(received);
        }
        devices.finishEvents();
        frames(1);
    }
    // A left click at a point of the screen (origin bottom-left), pressed and released there.
    void clickAt(const Vector2& screen) {
        const int x = static_cast<int>(screen.x);
        const int y = kHeight - static_cast<int>(screen.y);
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
    }

    std::unique_ptr<Window> window;
    DeviceInput devices;
};

}  // namespace engine::testing
