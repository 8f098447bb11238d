// Cost of a chapter: opening "Tutorial 01" headless, and one frame of it with the character
// under control walking (logic and physics together); opening "Chapter 06", the largest of the
// mechanism chapters, and one frame of it with every mechanism at work (both characters, a
// pressed plate, the carousel and the beacon turning, the drawbridge running out and back, the
// ferry and the bridge travelling, the bonfire burning); opening "Chapter 34" and building its
// island (generation, spawning, filling; the reveal's animation not waited for) at the chapter's
// size of 30 cells a side and at 100, and the longest frame of that.
#include <algorithm>
#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"

#include "game/mechanisms/ActiveBonfire.h"
#include "game/mechanisms/SimpleRotationObject.h"
#include "game/mechanisms/SimpleTranslateObject.h"
#include "game/tilemap/TESSARO_TilesMapGenerator.h"

#include "app/GameSetup.h"

namespace {

tandem::RunOptions chapterOptions() {
    tandem::RunOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "tandem-chapter-bench").string();
    return options;
}

// Opens the scene once an iteration.
void openEachIteration(benchmark::State& state, const char* scene) {
    tandem::GameSetup setup(chapterOptions());
    engine::SceneManager& scenes = engine::SceneManager::current();
    for (auto _ : state) {
        if (auto error = scenes.openNow(scene)) {
            state.SkipWithError(error->text().c_str());
            break;
        }
    }
}

// Opens the scene and lets it run half a second; a scene that does not open skips the benchmark.
bool openAndSettle(benchmark::State& state, tandem::GameSetup& setup, const char* scene) {
    if (auto error = engine::SceneManager::current().openNow(scene)) {
        state.SkipWithError(error->text().c_str());
        return false;
    }
    for (int i = 0; i < 30; ++i) {
        setup.world().step(1.0f / 60.0f);
    }
    return true;
}

// One frame with the character under control walking in a slow circle, which keeps it on the
// ground it starts on for the whole run.
void stepWalkingInACircle(engine::World& world, int frame) {
    const float angle = static_cast<float>(frame) * 0.002f;
    engine::Input::setHeldStick(engine::Vector2{std::cos(angle), std::sin(angle)});
    world.step(1.0f / 60.0f);
}

void OpenTutorial01(benchmark::State& state) {
    openEachIteration(state, "Tutorial 01");
}
BENCHMARK(OpenTutorial01)->Unit(benchmark::kMillisecond);

void FrameOfTutorial01WithTheMageWalking(benchmark::State& state) {
    tandem::GameSetup setup(chapterOptions());
    if (!openAndSettle(state, setup, "Tutorial 01")) {
        return;
    }
    engine::World& world = setup.world();
    int frame = 0;
    for (auto _ : state) {
        stepWalkingInACircle(world, frame++);
    }
}
BENCHMARK(FrameOfTutorial01WithTheMageWalking)->Unit(benchmark::kMicrosecond);

void OpenChapter06(benchmark::State& state) {
    openEachIteration(state, "Chapter 06");
}
BENCHMARK(OpenChapter06)->Unit(benchmark::kMillisecond);

// Sets every mechanism of the chapter going, as its players would: the bird on the relay's plate,
// the bonfire lit with a branch and a stone, the carousel and the beacon turning.
bool startEveryMechanism(engine::World& world) {
    engine::GameObject* bird = world.find("Companion(Clone)");
    engine::GameObject* plate = world.find("RelayPlate");
    auto* bonfire = world.findComponent<game::ActiveBonfire>();
    if (bird == nullptr || plate == nullptr || bonfire == nullptr) {
        return false;
    }
    bird->transform().setPosition(plate->transform().position());
    for (const char* name : {"BranchTxt", "StoneTxt"}) {
        engine::GameObject* counter = world.find(name);
        auto* label = counter != nullptr ? counter->getComponent<engine::Label>() : nullptr;
        if (label == nullptr) {
            return false;
        }
        label->setText(name[0] == 'B' ? "Branch: 1" : "Stone: 1");
    }
    bonfire->activeBonfireMethod();
    for (auto* spinner : world.findAllComponents<game::SimpleRotationObject>()) {
        spinner->setEnabled(true);
    }
    return true;
}

void FrameOfChapter06WithEveryMechanismRunning(benchmark::State& state) {
    tandem::GameSetup setup(chapterOptions());
    if (!openAndSettle(state, setup, "Chapter 06")) {
        return;
    }
    engine::World& world = setup.world();
    if (!startEveryMechanism(world)) {
        state.SkipWithError(
            "Chapter 06 lacks the bird, the relay's plate, the bonfire or a counter");
        return;
    }
    std::vector<game::SimpleTranslateObject*> movers =
        world.findAllComponents<game::SimpleTranslateObject>();
    int frame = 0;
    for (auto _ : state) {
        // Every two seconds the movers are switched on in turn, as their plates would: the
        // drawbridge runs out and back for the whole run; the bridge and the ferry, once there,
        // stop again at once.
        if (frame % 120 == 0) {
            for (std::size_t i = 0; i < movers.size(); ++i) {
                movers[i]->setEnabled((i + static_cast<std::size_t>(frame / 120)) % 2 == 0);
            }
        }
        stepWalkingInACircle(world, frame++);
    }
}
BENCHMARK(FrameOfChapter06WithEveryMechanismRunning)->Unit(benchmark::kMicrosecond);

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
