// Cost of a drawn chapter frame: "Tutorial 01" at 1280x720 in a hidden window (on a machine
// without a GPU, Mesa's software renderer), the world's step and the whole picture, waited for,
// with the sun's shadows (1) and without them (0).
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

#include "app/GameSetup.h"

namespace {

void DrawnFrameOfTutorial01(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions windowOptions;
    windowOptions.hidden = true;
    std::string error;
    const std::unique_ptr<engine::Window> window = engine::Window::open(windowOptions, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    tandem::RunOptions options;
    options.dataDir = (std::filesystem::temp_directory_path() / "tandem-render-bench").string();
    tandem::GameSetup setup(options);
    engine::World& world = setup.world();
    engine::GlRenderer* renderer = world.addSystem(std::make_unique<engine::GlRenderer>(*window));
    if (auto failure = engine::SceneManager::current().openNow("Tutorial 01")) {
        state.SkipWithError(failure->text().c_str());
        return;
    }
    for (engine::Light* light : world.findAllComponents<engine::Light>(true)) {
        light->setShadows(state.range(0) != 0);
    }
    for (int i = 0; i < 30; ++i) {
        world.step(1.0f / 60.0f);
    }
    int frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.002f;
        engine::Input::setHeldStick(engine::Vector2{std::cos(angle), std::sin(angle)});
        world.step(1.0f / 60.0f);
        window->present();
        window->finish();
    }
    state.counters["draw calls"] = renderer->lastFrame().drawCalls;
    std::filesystem::remove_all(*options.dataDir);
}
BENCHMARK(DrawnFrameOfTutorial01)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
