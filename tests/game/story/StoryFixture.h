#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/localization/LocalizationService.h"
#include "engine/platform/Settings.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {

// Story tests: a content folder of the tests' own scenes (written by the test before the world
// starts), the game's localisation tables, and a fresh settings store; one physics step a frame.
class StoryFixture : public GameWorldFixture {
protected:
    static constexpr float kStep = 0.02f;

    // The scenes of the content folder, by name: each a whole scene document.
    virtual std::map<std::string, std::string> scenesToWrite() const = 0;

    std::string prepareContent() override {
        const fs::path content = testFolder / "content";
        fs::create_directories(content / "scenes");
        fs::copy(fs::path(TANDEM_CONTENT_DIR) / "Localization", content / "Localization");
        for (const char* folder :
             {"video", "templates", "models", "materials", "animations", "fonts", "images"}) {
            fs::copy(fs::path(TANDEM_CONTENT_DIR) / folder, content / folder,
                     fs::copy_options::recursive);
        }
        std::string list;
        for (const auto& [name, document] : scenesToWrite()) {
            list += std::string(list.empty() ? "" : ", ") + '"' + name + '"';
            std::ofstream(content / "scenes" / (name + ".json")) << document;
        }
        std::ofstream(content / "scenes" / "scenes.json") << R"({"scenes": [)" << list << "]}";
        return content.string();
    }
    void SetUp() override {
        GameWorldFixture::SetUp();
        engine::Settings::reload();
        ASSERT_TRUE(engine::LocalizationService::instance().readTables("Localization"));
    }

    void openScene(const std::string& name) {
        const std::optional<engine::LoadError> error =
            engine::SceneManager::current().openNow(name);
        ASSERT_FALSE(error.has_value()) << error->text();
    }
    void steps(int count) { frames(count, kStep); }
    void seconds(float duration) { steps(static_cast<int>(duration / kStep + 0.5f)); }
    bool shown(const std::string& path) const { return object(path)->activeInHierarchy(); }
    static void setGems(bool won31, bool won32, bool won33) {
        const bool won[] = {won31, won32, won33};
        const char* keys[] = {"GemChapter31Status", "GemChapter32Status", "GemChapter33Status"};
        for (int i = 0; i < 3; ++i) {
            engine::Settings::setString(keys[i], won[i] ? "enabled" : "disabled");
        }
    }

public:
    // A kinematic body with a small box at a place, to walk into trigger volumes.
    static std::string body(const std::string& name, const std::string& tag, float x) {
        return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
               std::to_string(x) +
               R"(, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})";
    }

protected:
    void moveTo(const std::string& path, float x) {
        object(path)->transform().setPosition({x, 0, 0});
    }
    static int logged(const std::string& text) {
        int count = 0;
        for (const engine::Log::Line& line : engine::Log::lines()) {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }
};

}  // namespace game::testing
