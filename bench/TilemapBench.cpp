// The tile island's heaviest work: a 100 x 100 island with every feature on, filled at the
// highest density (generation plus filling, headless, target 50 ms), and the filling's probes
// alone, answered by the probe field and by the physics world's ray test against the same
// colliders, in the same run.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/EngineContext.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

#include "game/tilemap/FieldProbe.h"
#include "game/tilemap/IslandGenerator.h"
#include "game/tilemap/PropFilling.h"
#include "game/tilemap/RayCastProbe.h"

namespace {

using namespace game;

// Fixed counts, handed to every generation below, so the benchmarks in this run work on the same
// island.
const PieceVariants kVariants{3, 2, 2, 2};
// One entry for each prop kind. The array fills entries missing from this list with zero and still
// compiles, so a new prop kind needs its own number here.
const std::array<int, kPropKinds> kPropVariants{3, 2, 3, 2, 2, 2, 2};
constexpr std::uint64_t kSeed = 7;

// Records where the filling probes, answering from a field.
class RecordingProbe : public GroundProbe {
public:
    // Takes its own field by value, so the recorder stays usable whatever becomes of the caller's
    // copy.
    explicit RecordingProbe(FieldProbe inner) : inner_(std::move(inner)) {}
    // Only x and z are asked for, so the height is stored as zero; the ray tests put in their own
    // starting height.
    std::optional<engine::Vector3> probe(float x, float z) override {
        points.push_back({x, 0.0f, z});
        return inner_.probe(x, z);
    }
    // Passed on so that the field learns of each placement, as it would if the filling used it
    // directly.
    void placed(const PlacedProp& prop) override { inner_.placed(prop); }

    std::vector<engine::Vector3> points;
    FieldProbe inner_;
};

struct FilledIsland {
    IslandPlan plan;
    std::vector<PlacedProp> props;
    std::vector<engine::Vector3> probes;
};

// Builds the island once, outside any timed loop, and keeps the points the filling asked about so
// that both probe benchmarks can replay them.
FilledIsland fill() {
    engine::Random::seed(kSeed);
    IslandGenerator::Result built =
        IslandGenerator::generate(IslandSettings::everyFeature(), kVariants);
    const FillingValues values = *FillingValues::resolve(GeneratorParametr::VeryHigh, 100);
    RecordingProbe probe(FieldProbe::builtIn(built.plan, values));
    PropFilling filling(built.plan.roads, built.plan.ladders, kPropVariants, probe);
    PropFilling::Result dressed = filling.run(values);
    // The moves come last because the filling and the probe were built from this plan and used it
    // up to here.
    return {std::move(built.plan), std::move(dressed.props), std::move(probe.points)};
}

void BM_GenerateAndFill(benchmark::State& state) {
    std::size_t props = 0;
    std::size_t pieces = 0;
    for (auto _ : state) {
        // Seeding inside the loop gives every iteration the same random sequence. Seeded once
        // outside, each pass would build another island, and the times and counters would not
        // describe one workload.
        engine::Random::seed(kSeed);
        IslandGenerator::Result built =
            IslandGenerator::generate(IslandSettings::everyFeature(), kVariants);
        const FillingValues values = *FillingValues::resolve(GeneratorParametr::VeryHigh, 100);
        FieldProbe probe = FieldProbe::builtIn(built.plan, values);
        PropFilling filling(built.plan.roads, built.plan.ladders, kPropVariants, probe);
        const PropFilling::Result dressed = filling.run(values);
        pieces = built.plan.pieces.size();
        props = dressed.props.size();
        benchmark::DoNotOptimize(props);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.counters["props"] = static_cast<double>(props);
}
BENCHMARK(BM_GenerateAndFill)->Unit(benchmark::kMillisecond);

// Generation alone; the difference from BM_GenerateAndFill is roughly what the filling costs.
void BM_Generate(benchmark::State& state) {
    for (auto _ : state) {
        engine::Random::seed(kSeed);
        benchmark::DoNotOptimize(
            IslandGenerator::generate(IslandSettings::everyFeature(), kVariants));
    }
}
BENCHMARK(BM_Generate)->Unit(benchmark::kMillisecond);

// The probes of one filling, one by one, against the filled island.
void BM_ProbesWithField(benchmark::State& state) {
    const FilledIsland island = fill();
    FieldProbe field =
        FieldProbe::builtIn(island.plan, *FillingValues::resolve(GeneratorParametr::VeryHigh, 100));
    // All props go in before timing, so every probe meets the finished island, whereas during the
    // filling the props arrived one by one.
    for (const PlacedProp& prop : island.props) {
        field.placed(prop);
    }
    for (auto _ : state) {
        int tiles = 0;
        for (const engine::Vector3& p : island.probes) {
            tiles += field.probe(p.x, p.z) ? 1 : 0;
        }
        benchmark::DoNotOptimize(tiles);
    }
    state.counters["probes"] = static_cast<double>(island.probes.size());
    // The rate multiplies the probes by the iterations and divides by the time; inverting it gives
    // seconds per probe. With 1000 probes and 2 ms per iteration, it shows 2 microseconds.
    state.counters["per_probe"] = benchmark::Counter(
        static_cast<double>(island.probes.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProbesWithField)->Unit(benchmark::kMillisecond);

void BM_ProbesWithRayTests(benchmark::State& state) {
    const FilledIsland island = fill();
    // The spawn calls take no world, so the context must exist before them and live through the
    // loop.
    const engine::EngineContext context;  // a world with the engine's physics
    RayCastProbe::spawnPlan(island.plan);
    for (const PlacedProp& prop : island.props) {
        RayCastProbe::spawnBody(PieceBody::of(prop.kind), prop.position, propRotation(prop));
    }
    engine::RaycastHit hit;
    // Done once ahead of the loop so that this work is not charged to the first iteration.
    engine::Physics::raycast({0, 15, 0}, engine::Vector3::down(), hit);  // places the colliders
    for (auto _ : state) {
        int tiles = 0;
        for (const engine::Vector3& p : island.probes) {
            if (engine::Physics::raycast({p.x, 15.0f, p.z}, engine::Vector3::down(), hit)) {
                // A hit on anything whose name lacks "Tile" counts as zero, just as a miss does.
                tiles += hit.gameObject()->name().find("Tile") != std::string::npos ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(tiles);
    }
    state.counters["probes"] = static_cast<double>(island.probes.size());
    state.counters["per_probe"] = benchmark::Counter(
        static_cast<double>(island.probes.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProbesWithRayTests)->Unit(benchmark::kMillisecond);

}  // namespace
