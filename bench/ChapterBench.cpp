// Cost of a chapter: opening "Tutorial 01" headless, and one frame of it with the character
// under control walking (logic and physics together); opening "Chapter 34" and building its
// island (generation, spawning, filling; the reveal's animation not waited for) at the chapter's
// size of 30 cells a side and at 100, and the longest frame of that.
#include <algorithm>
#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

#include "game/tilemap/TESSARO_TilesMapGenerator.h"

#include "app/GameSetup.h"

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

void OpenChapter34AndBuildItsIsland(benchmark::State& state) {
    tandem::GameSetup setup(chapterOptions());
    engine::World& world = setup.world();
    double longestFrame = 0.0;
    for (auto _ : state) {
        if (auto error = engine::SceneManager::current().openNow("Chapter 34")) {
            state.SkipWithError(error->text().c_str());
            break;
        }
        auto* generator = world.findComponent<game::TESSARO_TilesMapGenerator>();
        if (generator == nullptr) {
            state.SkipWithError("Chapter 34 has no island generator");
            break;
        }
        generator->mapSize = static_cast<int>(state.range(0));
        for (int frame = 0; frame < 600 && !generator->islandReady(); ++frame) {
            const auto start = std::chrono::steady_clock::now();
            world.step(1.0f / 60.0f);
            longestFrame = std::max(longestFrame, std::chrono::duration<double, std::milli>(
                                                      std::chrono::steady_clock::now() - start)
                                                      .count());
        }
        if (!generator->islandReady()) {
            state.SkipWithError("the island was not built within ten seconds");
            break;
        }
    }
    state.counters["longest frame ms"] = longestFrame;
}
BENCHMARK(OpenChapter34AndBuildItsIsland)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
