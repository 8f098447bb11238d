/*
 * Times a physics step and a downward raycast against the same kind of scene, built afresh for
 * each benchmark. The scene's constructor places the bodies and runs them in before any timing
 * starts. Its step() moves the characters along a path computed from the scene's own clock, then
 * calls the physics system directly, so the rest of the world's frame is left out of the figures.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/EngineContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

// A chapter-sized scene: 2 kinematic characters walking, 30 crates resting or tumbling, 50 trigger
// volumes and 500 static boxes (floor tiles, walls, steps) on a 20 x 25 grid.
struct ChapterScene {
    // Members are initialised in the order declared, so the context must stay first: the world and
    // the physics system are taken from it.
    EngineContext context;
    World& world = context.world();
    PhysicsWorld* physics = world.system<PhysicsWorld>();
    std::vector<Rigidbody*> characters;
    float time = 0.0f;

    ChapterScene() {
        for (int i = 0; i < 500; ++i) {
            GameObject* tile = world.createObject("Tile");
            // Tiles 2 units wide stand 2 units apart and so meet edge to edge, with their tops at
            // y = 0. Tile 47 is in column 7 of row 2, at (14, -0.5, 4).
            tile->transform().setPosition(
                {static_cast<float>(i % 20) * 2.0f, -0.5f, static_cast<float>(i / 20) * 2.0f});
            tile->addComponent<BoxCollider>()->setSize({2, 1, 2});
        }
        for (int i = 0; i < 50; ++i) {
            GameObject* zone = world.createObject("Zone");
            // Ten zones to a row, five rows: zone 23 lands at (12, 1, 20).
            zone->transform().setPosition(
                {static_cast<float>(i % 10) * 4.0f, 1.0f, static_cast<float>(i / 10) * 10.0f});
            auto* box = zone->addComponent<BoxCollider>();
            box->setIsTrigger(true);
            box->setSize({1.5f, 2, 1.5f});
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* crate = world.createObject("Crate");
            // Six crates to a row, each row 0.01 higher than the one before: crate 14 starts at
            // (13, 0.52, 21).
            crate->transform().setPosition({1.0f + static_cast<float>(i % 6) * 6.0f,
                                            0.5f + static_cast<float>(i / 6) * 0.01f,
                                            3.0f + static_cast<float>(i / 6) * 9.0f});
            crate->addComponent<Rigidbody>();
            crate->addComponent<BoxCollider>();
        }
        for (int i = 0; i < 2; ++i) {
            GameObject* character = world.createObject(i == 0 ? "Player" : "Companion");
            character->transform().setPosition({5.0f + static_cast<float>(i) * 10.0f, 1.0f, 1.0f});
            auto* body = character->addComponent<Rigidbody>();
            // Kinematic bodies go where movePosition() sends them, whatever they run into, so the
            // walk is the same in each run.
            body->setIsKinematic(true);
            body->setFreezeRotation(true, true, true);
            auto* capsule = character->addComponent<CapsuleCollider>();
            capsule->setHeight(1.8f);
            capsule->setRadius(0.4f);
            characters.push_back(body);
        }
        // 100 steps are 2 seconds of simulated time, in which the crates can come to rest.
        for (int i = 0; i < 100; ++i) {
            step();
        }
    }

    // The characters walk across the level, through triggers and into crates.
    void step() {
        time += 0.02f;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const float offset = static_cast<float>(i) * 10.0f;
            // x swings 4 units either side of 5 or 15, while z climbs from 1 towards 46 and jumps
            // back every 45 seconds: at time 50, z is 1 + 5 = 6.
            characters[i]->movePosition(
                {5.0f + offset + 4.0f * std::sin(time), 1.0f, 1.0f + std::fmod(time, 45.0f)});
        }
        // The targets are set first so that this tick carries the characters to them.
        physics->physicsStep(0.02f);
    }
};

void BM_ChapterPhysicsStep(benchmark::State& state) {
    ChapterScene scene;
    for (auto _ : state) {
        scene.step();
    }
}
BENCHMARK(BM_ChapterPhysicsStep)->Unit(benchmark::kMillisecond);

void BM_Raycast(benchmark::State& state) {
    ChapterScene scene;
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        // The remainders spread the rays over the floor, repeating after 37 * 47 = 1739 of them:
        // ray 40 starts at (3, 10, 45). From 10 up, a length of 50 easily reaches the tiles.
        const Vector3 origin{static_cast<float>(i % 37), 10.0f, static_cast<float>((i * 7) % 47)};
        // DoNotOptimize keeps the compiler from discarding a result that nothing else reads.
        benchmark::DoNotOptimize(Physics::raycast(origin, Vector3::down(), 50.0f, hit));
        ++i;
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
