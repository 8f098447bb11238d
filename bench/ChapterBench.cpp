// Cost of a chapter: opening "Tutorial 01" headless, and one frame of it with the character
// under control walking (logic and physics together).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameSetup.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"

namespace {

tandem::RunOptions chapterOptions() {
    tandem::RunOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "tandem-chapter-bench").string();
    return options;
}

void OpenTutorial01(benchmark::State& state) {
    tandem::GameSetup setup(chapterOptions());
    engine::SceneManager& scenes = engine::SceneManager::current();
    for (auto _ : state) {
        if (auto error = scenes.openNow("Tutorial 01")) {
            state.SkipWithError(error->text().c_str());
            break;
        }
    }
}
BENCHMARK(OpenTutorial01)->Unit(benchmark::kMillisecond);

void FrameOfTutorial01WithTheMageWalking(benchmark::State& state) {
    tandem::GameSetup setup(chapterOptions());
    if (auto error = engine::SceneManager::current().openNow("Tutorial 01")) {
        state.SkipWithError(error->text().c_str());
        return;
    }
    engine::World& world = setup.world();
    for (int i = 0; i < 30; ++i) {
        world.step(1.0f / 60.0f);
    }
    // Walking in a slow circle keeps the mage on the meadow for the whole run.
    int frame = 0;
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.002f;
        engine::Input::setHeldStick(engine::Vector2{std::cos(angle), std::sin(angle)});
        world.step(1.0f / 60.0f);
    }
}
BENCHMARK(FrameOfTutorial01WithTheMageWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
