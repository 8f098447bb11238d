// Cost of a drawn chapter frame at 1280x720 in a hidden window (on a machine without a GPU,
// Mesa's software renderer), the world's step and the whole picture, waited for: every chapter of
// the scene list as it opens, with its draw calls, triangles and the memory in use; "Tutorial 01"
// with the sun's shadows (1) and without them (0), and the tile island of "Chapter 34" grown to
// its size of 30 cells a side and to 100, seen from the start point and from above the whole of it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"
#include "engine/window/Window.h"

#include "game/tilemap/IslandArrival.h"
#include "game/tilemap/TESSARO_TilesMapGenerator.h"

#include "app/GameSetup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A game with a renderer in a hidden window, for one benchmark.
class DrawnGame {
public:
    explicit DrawnGame(benchmark::State& state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowOptions windowOptions;
        windowOptions.hidden = true;
        std::string error;
        window_ = engine::Window::open(windowOptions, error);
        if (!window_) {
            state.SkipWithError(error.c_str());
            return;
        }
        tandem::RunOptions options;
        options.dataDir = dataDir_.string();
        setup_ = std::make_unique<tandem::GameSetup>(options);
        renderer_ = world().addSystem(std::make_unique<engine::GlRenderer>(*window_));
    }
    ~DrawnGame() {
        setup_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    bool open(benchmark::State& state, const std::string& scene) {
        if (!window_) {
            return false;
        }
        if (auto failure = engine::SceneManager::current().openNow(scene)) {
            state.SkipWithError(failure->text().c_str());
            return false;
        }
        return true;
    }
    engine::World& world() { return setup_->world(); }
    // The processor time of every thread of the process (the software renderer's included), in
    // ms: on a shared machine a steadier measure of a frame's work than the time it took.
    static double processorMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    }
    void frame() {
        world().step(kFrame);
        window_->present();
        window_->finish();
    }
    // The last frame's draw calls and triangles, and the processor time a frame took on average
    // over the benchmark's frames (processorMs in all).
    void report(benchmark::State& state, double processorMs) const {
        state.counters["CPU ms"] =
            processorMs /
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["draw calls"] = renderer_->lastFrame().drawCalls;
        state.counters["triangles"] = renderer_->lastFrame().triangles;
    }
    // The heap in use and the resident memory of the whole process, in MB, with the scene open.
    static void reportMemory(benchmark::State& state) {
        const struct mallinfo2 heap = mallinfo2();
        state.counters["heap MB"] = static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576.0;
        long pages = 0;
        long resident = 0;
        std::ifstream("/proc/self/statm") >> pages >> resident;
        state.counters["RSS MB"] =
            static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
    }

private:
    std::filesystem::path dataDir_ = std::filesystem::temp_directory_path() / "tandem-render-bench";
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<tandem::GameSetup> setup_;
    engine::GlRenderer* renderer_ = nullptr;
};

// Opening a chapter from the menu as the game does (a background load, then the chapter's first
// frames: the reveal, the characters landing, an island growing), each frame drawn and waited
// for: the longest frame, the median one (what drawing the chapter costs) and how many took over
// 50 ms, up to four seconds after the load is done.
// An island size above 0 grows "Chapter 34"'s island to that many cells a side.
void OpeningOfChapter(benchmark::State& state, const std::string& scene, int islandSize) {
    DrawnGame game(state);
    if (!game.open(state, "Menu")) {
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            game.frame();
        }
        const std::shared_ptr<engine::AsyncOperation> load =
            engine::SceneManager::current().loadSceneAsync(scene);
        bool sized = islandSize <= 0;
        for (int frame = 0; frame < 240 || !load->isDone; ++frame) {
            if (load->isDone && !sized) {
                if (auto* generator =
                        game.world().findComponent<game::TESSARO_TilesMapGenerator>()) {
                    generator->mapSize = islandSize;
                }
                sized = true;
            }
            const auto start = std::chrono::steady_clock::now();
            game.frame();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            frames.push_back(ms);
            if (frame > 600) {
                state.SkipWithError("the chapter did not open within ten seconds");
                return;
            }
        }
    }
    if (frames.empty()) {
        return;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["longest frame ms"] = frames.back();
    state.counters["median frame ms"] = frames[frames.size() / 2];
    state.counters["frames over 50 ms"] =
        static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 50.0));
}

// A frame of a chapter as it opens, after two seconds for the characters and the interface to
// settle, with the mage walking in a slow circle.
void DrawnFrameOfChapter(benchmark::State& state, const std::string& scene) {
    DrawnGame game(state);
    if (!game.open(state, scene)) {
        return;
    }
    for (int i = 0; i < 120; ++i) {
        game.frame();
    }
    int frame = 0;
    const double processorStart = DrawnGame::processorMilliseconds();
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.002f;
        engine::Input::setHeldStick(engine::Vector2{std::cos(angle), std::sin(angle)});
        game.frame();
    }
    engine::Input::setHeldStick(engine::Vector2{0.0f, 0.0f});
    game.report(state, DrawnGame::processorMilliseconds() - processorStart);
    DrawnGame::reportMemory(state);
}

// One benchmark a chapter of the scene list beside the program, so a new chapter is measured
// without a change here.
const bool kChaptersRegistered = [] {
    std::string error;
    const auto list = engine::JsonText::readFile<nlohmann::json>(
        engine::Platform::executableFolder() + "/data/scenes/scenes.json", error);
    if (!list || !list->contains("scenes") || !(*list)["scenes"].is_array()) {
        return false;
    }
    for (const auto& entry : (*list)["scenes"]) {
        if (!entry.is_string()) {
            continue;
        }
        const std::string scene = entry.get<std::string>();
        if (scene.rfind("Tutorial ", 0) == 0 || scene.rfind("Chapter ", 0) == 0) {
            benchmark::RegisterBenchmark(("DrawnFrameOfChapter/" + scene).c_str(),
                                         DrawnFrameOfChapter, scene)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("OpeningOfChapter/" + scene).c_str(), OpeningOfChapter,
                                         scene, 0)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        }
    }
    benchmark::RegisterBenchmark("OpeningOfChapter/Chapter 34 at size 100", OpeningOfChapter,
                                 std::string("Chapter 34"), 100)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
    return true;
}();

void DrawnFrameOfTutorial01(benchmark::State& state) {
    DrawnGame game(state);
    if (!game.open(state, "Tutorial 01")) {
        return;
    }
    for (engine::Light* light : game.world().findAllComponents<engine::Light>(true)) {
        light->setShadows(state.range(0) != 0);
    }
    for (int i = 0; i < 30; ++i) {
        game.world().step(kFrame);
    }
    int frame = 0;
    const double processorStart = DrawnGame::processorMilliseconds();
    for (auto _ : state) {
        const float angle = static_cast<float>(frame++) * 0.002f;
        engine::Input::setHeldStick(engine::Vector2{std::cos(angle), std::sin(angle)});
        game.frame();
    }
    game.report(state, DrawnGame::processorMilliseconds() - processorStart);
}
BENCHMARK(DrawnFrameOfTutorial01)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: the island's size in cells, and the view: 0 the game's, following the mage on the
// start point; 1 the whole island from above (the camera zoomed out to hold it).
void DrawnFrameOfIsland(benchmark::State& state) {
    DrawnGame game(state);
    if (!game.open(state, "Chapter 34")) {
        return;
    }
    const auto size = static_cast<int>(state.range(0));
    game::TESSARO_TilesMapGenerator* generator =
        game.world().findComponent<game::TESSARO_TilesMapGenerator>();
    const game::IslandArrival* arrival = game.world().findComponent<game::IslandArrival>();
    if (generator == nullptr || arrival == nullptr) {
        state.SkipWithError("Chapter 34 has no island generator or arrival");
        return;
    }
    generator->mapSize = size;
    for (int i = 0; i < 60 * 60 && !arrival->arrived(); ++i) {
        game.world().step(kFrame);
    }
    if (!arrival->arrived()) {
        state.SkipWithError("the island did not grow within a minute");
        return;
    }
    if (state.range(1) != 0) {
        if (engine::Camera* camera = engine::Camera::main()) {
            camera->setOrthographicSize(static_cast<float>(size) * 1.1f);
            camera->transform().setLocalPosition({0.0f, 0.0f, -400.0f});
        }
    }
    const double processorStart = DrawnGame::processorMilliseconds();
    for (auto _ : state) {
        game.frame();
    }
    game.report(state, DrawnGame::processorMilliseconds() - processorStart);
}
BENCHMARK(DrawnFrameOfIsland)
    ->Args({30, 0})
    ->Args({30, 1})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
