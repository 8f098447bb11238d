#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/SceneBuilder.h"
#include "engine/assets/SceneManager.h"
#include "engine/localization/LocalizationService.h"
#include "engine/platform/Log.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/World.h"

#include "game/GameComponents.h"

#include "tests/ContextFixture.h"

namespace game::testing {

namespace fs = std::filesystem;

// Game tests: an engine context with the game's component types and state, the start language
// and the game's real content (fonts, localisation tables, templates) with the sounds the build
// made, unless a test composes another content folder (in testFolder) by prepareContent().
class GameWorldFixture : public engine::testing::ContextFixture {
protected:
    engine::ContextSettings settings() override {
        if (content_.empty()) {
            content_ = prepareContent();
        }
        engine::ContextSettings settings;
        settings.contentPath = content_;
        // The game's generated sounds are there for any content folder a test composes.
        settings.generatedContentPath = TANDEM_GENERATED_CONTENT_DIR;
        settings.registerTypes = game::registerGameComponents;
        settings.resetState = game::resetGameState;
        return settings;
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

private:
    std::string content_;
};

}  // namespace game::testing
