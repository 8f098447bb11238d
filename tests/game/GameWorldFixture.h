#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/EngineComponents.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/localization/LocalizationService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/World.h"
#include "engine/text/FontLibrary.h"

#include "game/GameComponents.h"

namespace game::testing {

namespace fs = std::filesystem;

// A fresh world with the engine's systems, a data folder of the test's own (not yet created), a
// clean log, the start language and the game's real content (fonts and localisation tables)
// unless a test points the content elsewhere.
class GameWorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tandem-game-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        dataFolder = (root / "data").string();
        engine::Platform::setPersistentDataPath(dataFolder);
        // The game's generated sounds are there for any content folder a test composes.
        engine::Platform::setContentPath(prepareContent(), TANDEM_GENERATED_CONTENT_DIR);
        engine::Log::clear();
        engine::Input::reset();
        engine::FontLibrary::clear();
        engine::TemplateLibrary::clear();
        engine::LocalizationService::instance().reset();
        engine::registerEngineComponents();
        game::registerGameComponents();
        world = std::make_unique<engine::World>();
        engine::addEngineSystems(*world);
    }
    void TearDown() override {
        world.reset();
        engine::LocalizationService::instance().reset();
        engine::FontLibrary::clear();
        fs::remove_all(root);
    }

    // The content folder the world reads; the game's own unless a test composes another.
    virtual std::string prepareContent() { return TANDEM_CONTENT_DIR; }

    // Builds the objects of a scene document and places them in the world.
    void adopt(const std::string& objects) {
        engine::SceneBuilder::Result built = engine::SceneBuilder::buildScene(
            engine::Json::parse(R"({"objects": )" + objects + "}"), "Test.json");
        ASSERT_TRUE(built.ok()) << built.error->text();
        world->adopt(std::move(built.roots));
    }
    void frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            world->step(dt);
        }
    }
    // The object at this path of names, active or not.
    engine::GameObject* object(const std::string& path) const {
        engine::GameObject* found = nullptr;
        world->forEachObject([&](engine::GameObject& o) {
            if (found == nullptr && engine::objectPath(o) == path) {
                found = &o;
            }
        });
        EXPECT_NE(found, nullptr) << "no object " << path;
        return found;
    }
    template <class T>
    T* component(const std::string& path) const {
        engine::GameObject* o = object(path);
        return o != nullptr ? o->getComponent<T>() : nullptr;
    }
    // The component at this path; a missing one ends the test.
    template <class T>
    T& part(const std::string& path) const {
        T* found = component<T>(path);
        if (found == nullptr) {
            throw std::runtime_error("no such component on " + path);
        }
        return *found;
    }
    std::string savePath() const { return dataFolder + "/gameData.by"; }
    static const std::string& currentLanguage() {
        return engine::LocalizationService::instance().currentLanguage();
    }

    fs::path root;
    std::string dataFolder;
    std::unique_ptr<engine::World> world;
};

}  // namespace game::testing
