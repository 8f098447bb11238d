#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace engine::testing {

// A fresh world per test, reading scenes from the tests' own data folder.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Input::reset();
        Platform::setContentPath(TANDEM_TEST_DATA);
        world = std::make_unique<World>();
        scenes = world->addSystem(std::make_unique<SceneManager>());
    }
    void TearDown() override { world.reset(); }

    void open(const std::string& scene) {
        const std::optional<LoadError> error = scenes->openNow(scene);
        ASSERT_FALSE(error.has_value()) << error->text();
    }
    void frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) {
            world->step(dt);
        }
    }

    std::unique_ptr<World> world;
    SceneManager* scenes = nullptr;
};

}  // namespace engine::testing
