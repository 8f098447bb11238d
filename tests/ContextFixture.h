#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineContext.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include "tests/TestFolder.h"

namespace engine::testing {

// The fixture every test harness derives from: a fresh engine context per test (the world with
// the engine's systems and every process-wide store at its start), a temporary folder of the
// test's own with its persistent data folder in it (created by whatever writes into it), and the
// tests' own content unless a fixture's settings() names another.
class ContextFixture : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { stop(); }

    // What this fixture's contexts start with: the tests' own content by default.
    virtual ContextSettings settings() {
        ContextSettings settings;
        settings.contentPath = TANDEM_TEST_DATA;
        return settings;
    }

    // A fresh context, for the next case of a table: frames count from 0 again.
    void restart() {
        stop();
        start();
    }
    // Opens a scene of the content; a faulty scene ends the test (it throws, which the test
    // framework reports as a failure) rather than letting it run on an empty world.
    void open(const std::string& scene) {
        if (const std::optional<LoadError> error = scenes->openNow(scene)) {
            throw std::runtime_error("cannot open " + scene + ": " + error->text());
        }
    }
    void frames(int count, float dt = EngineContext::kFrameDuration) {
        for (int i = 0; i < count; ++i) {
            world->step(dt);
        }
    }
    // Frames of one physics tick each.
    void ticks(int count) { frames(count, Time::fixedDeltaTime()); }

    const TestFolder testFolder;                              // removed after the test
    std::string dataFolder = (testFolder / "data").string();  // the persistent data folder
    std::unique_ptr<EngineContext> context;
    World* world = nullptr;
    SceneManager* scenes = nullptr;

private:
    void start() {
        ContextSettings made = settings();
        made.dataPath = dataFolder;
        context = std::make_unique<EngineContext>(std::move(made));
        world = &context->world();
        scenes = world->system<SceneManager>();
    }
    void stop() {
        world = nullptr;
        scenes = nullptr;
        context.reset();
    }
};

}  // namespace engine::testing
