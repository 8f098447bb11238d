#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

#include "tests/TestDataFolder.h"

namespace engine::testing {

// A fresh world per test, reading scenes from the tests' own content and keeping its save file
// and settings in a data folder of the test's own.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Input::reset();
        Platform::setContentPath(TANDEM_TEST_DATA);
        ownData = std::make_unique<TestDataFolder>();
        world = std::make_unique<World>();
        scenes = world->addSystem(std::make_unique<SceneManager>());
    }
    void TearDown() override {
        world.reset();
        ownData.reset();
    }

    // Opens a scene of the tests' data; a faulty scene ends the test (it throws, which the test
    // framework reports as a failure) rather than letting it run on an empty world.
    void open(const std::string& scene) {
        if (const std::optional<LoadError> error = scenes->openNow(scene)) {
            throw std::runtime_error("cannot open " + scene + ": " + error->text());
        }
    }
    void frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) {
            world->step(dt);
        }
    }

    std::unique_ptr<TestDataFolder> ownData;
    std::unique_ptr<World> world;
    SceneManager* scenes = nullptr;
};

}  // namespace engine::testing
