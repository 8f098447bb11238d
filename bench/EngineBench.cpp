// Frame cost of the engine core: ticks of many live components, many waiting routines, and
// building a large scene file.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/EngineContext.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

class Idle : public Behaviour {
protected:
    // With empty bodies, what is timed is the engine's own cost of reaching each component.
    void update() override {}
    void fixedUpdate() override {}
};

class Waiter : public Behaviour {
public:
    // A million seconds is 50 million steps of 0.02 s, so no routine comes due while the benchmark
    // runs and what is timed is pure waiting.
    Routine waitLong() { co_await WaitForSeconds{1.0e6f}; }
};

// 100 holders with 100 components each make the ten thousand.
void FrameWithTenThousandLiveComponents(benchmark::State& state) {
    EngineContext context;
    World& world = context.world();
    for (int i = 0; i < 100; ++i) {
        GameObject* object = world.createObject("Holder" + std::to_string(i));
        for (int j = 0; j < 100; ++j) {
            object->addComponent<Idle>();
        }
    }
    // One step outside the timed loop keeps the work of the components' first frame out of the
    // figure.
    world.step(0.02f);
    for (auto _ : state) {
        world.step(0.02f);  // one physics tick and one frame tick each
    }
}
BENCHMARK(FrameWithTenThousandLiveComponents)->Unit(benchmark::kMicrosecond);

void FrameWithTenThousandWaitingRoutines(benchmark::State& state) {
    EngineContext context;
    World& world = context.world();
    GameObject* object = world.createObject("Waiters");
    auto* waiter = object->addComponent<Waiter>();
    // All the routines belong to one component, so the number of objects adds nothing to the cost.
    for (int i = 0; i < 10000; ++i) {
        waiter->startRoutine(waiter->waitLong());
    }
    world.step(0.02f);
    for (auto _ : state) {
        world.step(0.02f);
    }
}
BENCHMARK(FrameWithTenThousandWaitingRoutines)->Unit(benchmark::kMicrosecond);

// Each of the 100 rows holds 9 tiles, which gives 100 + 900 = 1000 objects.
Json thousandObjectScene() {
    Json objects = Json::array();
    for (int i = 0; i < 100; ++i) {
        Json children = Json::array();
        for (int j = 0; j < 9; ++j) {
            // Tile 5 of row 3, for example, sits at (5, 0, 3), turned by 90 * (5 % 4) = 90
            // degrees.
            children.push_back({{"name", "Tile" + std::to_string(j)},
                                {"position", {j, 0, i}},
                                {"rotation", {0, 90 * (j % 4), 0}},
                                {"components", Json::array({{{"type", "Idle"}}})}});
        }
        objects.push_back(
            {{"name", "Row" + std::to_string(i)}, {"tag", "Untagged"}, {"children", children}});
    }
    return {{"objects", objects}};
}

void BuildSceneOfOneThousandObjects(benchmark::State& state) {
    EngineContext context;
    World& world = context.world();
    // The scene text refers to its component by the name "Idle", so the type must be registered
    // before the first build.
    ComponentRegistry::instance().add<Idle>("Idle");
    // The text is made once, ahead of the loop, so that writing it is not timed.
    const std::string text = thousandObjectScene().dump();
    for (auto _ : state) {
        // Parsing the text and building the objects, as loading a file does after reading it.
        SceneBuilder::Result built = SceneBuilder::buildScene(Json::parse(text), "bench.json");
        if (!built.ok()) {
            state.SkipWithError(built.error->text().c_str());
            break;
        }
        world.adopt(std::move(built.roots));
        // Clearing happens with the clock stopped: each iteration starts without the previous
        // one's objects, and their removal is not counted.
        state.PauseTiming();
        world.clearScene();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildSceneOfOneThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
