// Cost of a chapter: opening "Tutorial 01" headless, and one frame of it with the character
// under control walking (logic and physics together); opening "Chapter 06", the largest of the
// mechanism chapters, and one frame of it with every mechanism at work (both characters, a
// pressed plate, the carousel and the beacon turning, the drawbridge running out and back, the
// ferry and the bridge travelling, the bonfire burning); opening "Chapter 34" and building its
// island (generation, spawning, filling; the reveal's animation not waited for) at the chapter's
// size of 30 cells a side and at 100, and the longest frame of that; a frame of the grown island,
// and the lookups of components by type that a frame in a window makes there; a frame of
// "Chapter 17" with its rhythm chart running and every rune pressed on the line; and every
// chapter of the scene list opened from the menu as the game opens it, with its longest frame.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/assets/SceneManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Platform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"

#include "game/characters/MovementController.h"
#include "game/mechanisms/ActiveBonfire.h"
#include "game/mechanisms/SimpleRotationObject.h"
#include "game/mechanisms/SimpleTranslateObject.h"
#include "game/puzzles/GameManager.h"
#include "game/puzzles/RuneNoteObject.h"
#include "game/puzzles/RuneScroller.h"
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

// Puts the mage on the rhythm dais, presses the start button and waits out the countdown.
bool startTheChart(engine::World& world) {
    engine::GameObject* mage = world.find("Player(Clone)");
    engine::GameObject* stage = world.find("RhythmStage");
    const std::vector<game::RuneScroller*> charts = world.findAllComponents<game::RuneScroller>();
    if (mage == nullptr || stage == nullptr || charts.empty()) {
        return false;
    }
    mage->transform().setPosition(stage->transform().position() + engine::Vector3{0, 0.1f, 0});
    for (int i = 0; i < 30; ++i) {
        world.step(1.0f / 60.0f);
    }
    engine::GameObject* start = world.find("StartMusicBtn");
    auto* button = start != nullptr ? start->getComponent<engine::Button>() : nullptr;
    if (button == nullptr || !button->click()) {
        return false;
    }
    for (int i = 0; i < 6 * 60 && !charts.front()->hasStarted; ++i) {
        world.step(1.0f / 60.0f);
    }
    return charts.front()->hasStarted;
}

// Presses the rune button of a note on the line, as a player does.
void pressARuneOnTheLine(engine::World& world) {
    for (auto* rune : world.findAllComponents<game::RuneNoteObject>(false)) {
        if (rune->canBePressed && !rune->hitted()) {
            std::string colour = rune->runeColor;
            colour[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(colour[0])));
            if (engine::GameObject* button = world.find("Btn" + colour)) {
                button->getComponent<engine::Button>()->press();
            }
            return;
        }
    }
}

void FrameOfChapter17WithTheChartRunning(benchmark::State& state) {
    tandem::GameSetup setup(chapterOptions());
    if (!openAndSettle(state, setup, "Chapter 17")) {
        return;
    }
    engine::World& world = setup.world();
    if (!startTheChart(world)) {
        state.SkipWithError("Chapter 17's rhythm challenge does not start");
        return;
    }
    std::size_t notes = 0;
    for (auto _ : state) {
        pressARuneOnTheLine(world);
        world.step(1.0f / 60.0f);
        notes += world.findAllComponents<game::RuneNoteObject>(false).size();
    }
    const std::vector<game::GameManager*> scorings = world.findAllComponents<game::GameManager>();
    const game::GameManager* scoring = scorings.empty() ? nullptr : scorings.front();
    state.counters["notes on screen"] =
        static_cast<double>(notes) /
        static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["still playing"] = scoring != nullptr && scoring->startPlaying ? 1 : 0;
}
// 40 seconds of music: the chart runs for the whole measurement.
BENCHMARK(FrameOfChapter17WithTheChartRunning)->Iterations(2400)->Unit(benchmark::kMicrosecond);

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

// Opening a chapter from the menu as the game does (a background load, then the chapter's first
// four seconds: the reveal, the characters landing, an island growing and being revealed): the
// longest frame, and how many took over 50 ms. An island size above 0 grows "Chapter 34"'s island
// to that many cells a side.
void OpeningOfChapter(benchmark::State& state, const std::string& scene, int islandSize) {
    tandem::GameSetup setup(chapterOptions());
    engine::World& world = setup.world();
    if (!openAndSettle(state, setup, "Menu")) {
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        const std::shared_ptr<engine::AsyncOperation> load =
            engine::SceneManager::current().loadSceneAsync(scene);
        bool sized = islandSize <= 0;
        for (int frame = 0; frame < 240 || !load->isDone; ++frame) {
            if (load->isDone && !sized) {
                if (auto* generator = world.findComponent<game::TESSARO_TilesMapGenerator>()) {
                    generator->mapSize = islandSize;
                }
                sized = true;
            }
            const auto start = std::chrono::steady_clock::now();
            world.step(1.0f / 60.0f);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            if (frame > 600) {
                state.SkipWithError("the chapter did not open within ten seconds");
                return;
            }
        }
    }
    if (frames.empty()) {
        return;
    }
    state.counters["longest frame ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["frames over 50 ms"] = static_cast<double>(
        std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 50.0; }));
}

const bool kOpeningsRegistered = [] {
    std::string error;
    const auto list = engine::JsonText::readFile<nlohmann::json>(
        engine::Platform::executableFolder() + "/data/scenes/scenes.json", error);
    if (!list || !list->contains("chapters") || !(*list)["chapters"].is_object()) {
        return false;
    }
    for (const auto& [scene, entry] : (*list)["chapters"].items()) {
        benchmark::RegisterBenchmark(("OpeningOfChapter/" + scene).c_str(), OpeningOfChapter, scene,
                                     0)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("OpeningOfChapter/Chapter 34 at size 100", OpeningOfChapter,
                                 std::string("Chapter 34"), 100)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return true;
}();

void OpenChapter34AndBuildItsIsland(benchmark::State& state) {
    tandem::GameSetup setup(chapterOptions());
    engine::World& world = setup.world();
    double longestFrame = 0.0;
    double longestReveal = 0.0;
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
        // The reveal: the pieces shrunk to nothing, the island centred, then grown batch by batch.
        state.PauseTiming();
        for (int frame = 0; frame < 300; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            world.step(1.0f / 60.0f);
            longestReveal = std::max(longestReveal, std::chrono::duration<double, std::milli>(
                                                        std::chrono::steady_clock::now() - start)
                                                        .count());
        }
        state.ResumeTiming();
    }
    state.counters["longest frame ms"] = longestFrame;
    state.counters["longest reveal frame ms"] = longestReveal;
}
BENCHMARK(OpenChapter34AndBuildItsIsland)->Arg(30)->Arg(100)->Unit(benchmark::kMillisecond);

// Opens "Chapter 34" with an island of this many cells a side and lets it grow, be revealed and
// settle; false (the benchmark skipped) when it cannot.
bool growIsland(benchmark::State& state, engine::World& world, int size) {
    if (auto error = engine::SceneManager::current().openNow("Chapter 34")) {
        state.SkipWithError(error->text().c_str());
        return false;
    }
    auto* generator = world.findComponent<game::TESSARO_TilesMapGenerator>();
    if (generator == nullptr) {
        state.SkipWithError("Chapter 34 has no island generator");
        return false;
    }
    generator->mapSize = size;
    for (int frame = 0; frame < 600 && !generator->islandReady(); ++frame) {
        world.step(1.0f / 60.0f);
    }
    // The reveal's animation, then the characters settling.
    for (int frame = 0; frame < 300; ++frame) {
        world.step(1.0f / 60.0f);
    }
    return true;
}

// One frame of "Chapter 34" once its island (30 or 100 cells a side) has grown and been revealed,
// the character under control walking: what every object of a large world costs a frame.
void FrameOfChapter34WithTheMageWalking(benchmark::State& state) {
    tandem::GameSetup setup(chapterOptions());
    engine::World& world = setup.world();
    if (!growIsland(state, world, static_cast<int>(state.range(0)))) {
        return;
    }
    const std::uint64_t rebuiltBefore = world.componentIndexRebuilds();
    int frame = 0;
    for (auto _ : state) {
        stepWalkingInACircle(world, frame++);
    }
    state.counters["index rebuilds a frame"] =
        static_cast<double>(world.componentIndexRebuilds() - rebuiltBefore) / std::max(frame, 1);
}
BENCHMARK(FrameOfChapter34WithTheMageWalking)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

// The components of a type as a walk of the whole hierarchy finds them, which is how the world
// found them before it kept an index: for comparison.
template <class T>
std::vector<T*> walkForComponents(const engine::World& world, bool includeInactive) {
    std::vector<T*> found;
    world.forEachObject([&](engine::GameObject& object) {
        if (includeInactive || object.activeInHierarchy()) {
            for (T* c : object.getComponents<T>()) {
                found.push_back(c);
            }
        }
    });
    return found;
}

// The lookups by type of one frame in a window: the scene pass's renderers, lights and effects,
// the interface's canvases (drawn, and looked at by the open window), the buttons and dropdowns
// under a finger, and the character under control; by the world's index (second argument 1) or
// by walking the hierarchy (0), on the island at 30 and at 100 cells a side.
void LookupsOfAFrameOnTheIsland(benchmark::State& state) {
    tandem::GameSetup setup(chapterOptions());
    engine::World& world = setup.world();
    if (!growIsland(state, world, static_cast<int>(state.range(0)))) {
        return;
    }
    const bool byIndex = state.range(1) != 0;
    std::size_t found = 0;
    for (auto _ : state) {
        if (byIndex) {
            found += world.findAllComponents<engine::MeshRenderer>(false).size();
            found += world.findAllComponents<engine::Light>(false).size();
            found += world.findAllComponents<engine::ParticleSystem>(false).size();
            for (int i = 0; i < 2; ++i) {
                found += world.findAllComponents<engine::Canvas>(false).size();
            }
            found += world.findAllComponents<engine::Button>(false).size();
            found += world.findAllComponents<engine::Dropdown>(false).size();
            found += world.findComponent<game::MovementController>() != nullptr ? 1 : 0;
        } else {
            found += walkForComponents<engine::MeshRenderer>(world, false).size();
            found += walkForComponents<engine::Light>(world, false).size();
            found += walkForComponents<engine::ParticleSystem>(world, false).size();
            for (int i = 0; i < 2; ++i) {
                found += walkForComponents<engine::Canvas>(world, false).size();
            }
            found += walkForComponents<engine::Button>(world, false).size();
            found += walkForComponents<engine::Dropdown>(world, false).size();
            found += walkForComponents<game::MovementController>(world, false).empty() ? 0 : 1;
        }
        benchmark::DoNotOptimize(found);
    }
    std::size_t objects = 0;
    world.forEachObject([&](engine::GameObject&) { ++objects; });
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(LookupsOfAFrameOnTheIsland)
    ->Args({30, 0})
    ->Args({30, 1})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
