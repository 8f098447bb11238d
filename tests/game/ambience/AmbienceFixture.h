/*
 * Composes a content folder on disk and gives tests the means to open its scenes, let time pass
 * and find what is in the world afterwards. The base fixture calls prepareContent() from
 * settings() and hands the folder to the engine context, so presets, scenes and scene list are
 * written before a scene is opened. A test then opens a first scene at once, loads others through
 * a frame, and looks objects up by name across the whole world, including those kept from an
 * earlier scene.
 */
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSettings.h"

#include "game/ambience/LightingPresets.h"

#include "tests/game/GameWorldFixture.h"

namespace game::testing {

// A content folder of small scenes made for the music and the day-night cycle: the three menu
// scenes with the menu music, and chapters with the chapter music (under a chapter part, as the
// chapter base places it), the cycle, its sun, two street lamps and the in-game menu.
class AmbienceFixture : public GameWorldFixture {
protected:
    // Saved as lighting/Test.json, the name that the chapters' "Preset" refers to. Each gradient
    // has the same colour at 0 and at 1, so the end of a day joins the next without a jump.
    static constexpr const char* kPresets = R"({
      "AmbientColor": {"colorKeys": [[0, 0.1, 0.1, 0.2], [0.5, 0.6, 0.6, 0.5], [1, 0.1, 0.1, 0.2]]},
      "DirectionalColor": {"colorKeys": [[0, 0, 0, 0.1], [0.5, 1, 0.95, 0.9], [1, 0, 0, 0.1]]},
      "FogColor": {"colorKeys": [[0, 0.05, 0.05, 0.1], [0.5, 0.7, 0.8, 0.9], [1, 0.05, 0.05, 0.1]]}
    })";

    std::string prepareContent() override {
        const fs::path content = testFolder / "content";
        // The folders come first, since an output stream creates a file but not the directories
        // above it.
        fs::create_directories(content / "scenes");
        fs::create_directories(content / "lighting");
        std::ofstream(content / "lighting" / "Test.json") << kPresets;
        const std::vector<std::string> menus{"Menu", "SelectStage", "Companion Store"};
        const std::vector<std::string> chapters{"Tutorial 01", "Chapter 12", "Chapter 13"};
        engine::Json list = engine::Json::array();
        for (const std::string& scene : menus) {
            write(content, scene, R"([{"name": "MenuMusic", "components": [
                {"type": "DontDestroyMusicMenu"},
                {"type": "AudioSource", "clip": "Music/Menu", "loop": true, "playOnAwake": true}]}])");
            list.push_back(scene);
        }
        for (const std::string& scene : chapters) {
            write(content, scene, chapterObjects(scene));
            list.push_back(scene);
        }
        // "Bare" has no objects of its own, so whatever is found after loading it was kept from an
        // earlier scene or made since.
        write(content, "Bare", "[]");
        list.push_back("Bare");
        // The inner braces start with a string and hold two items, so the JSON library reads them
        // as a key with its value and writes an object, not an array.
        std::ofstream(content / "scenes" / "scenes.json") << engine::Json{{"scenes", list}}.dump();
        return content.string();
    }

    // The objects must be a whole JSON array, as the text goes into the document as it stands.
    static void write(const fs::path& content, const std::string& scene,
                      const std::string& objects) {
        std::ofstream(content / "scenes" / (scene + ".json"))
            << R"({"objects": )" << objects << "}";
    }

    // Each chapter's cycle starts at a time of its own, so a test can tell whose time runs.
    static std::string chapterObjects(const std::string& scene) {
        // Gives "Music/Chapter01" to "Music/Chapter15": numbers below 10 get a leading zero, and
        // the comma goes before each clip but the first, because JSON allows none at the end.
        std::string clips;
        for (int track = 1; track <= 15; ++track) {
            clips += std::string(track > 1 ? ", " : "") + "\"Music/Chapter" +
                     (track < 10 ? "0" : "") + std::to_string(track) + "\"";
        }
        // "Tutorial 01" and "Chapter 12" both start at 10, so only a move to or from "Chapter 13"
        // can show whose time runs.
        const std::string start = scene == "Chapter 13" ? "100" : "10";
        // The raw string is interrupted twice, for the clips and the start time. References such
        // as "Interface/Panel/MusicBtn#Button" give an object's path and, after the '#', a
        // component, so renaming or moving an object means changing them too. The panel and both
        // "Glow" objects start inactive, which lets a test see them switched on.
        return R"([
          {"name": "ChapterBase", "children": [
            {"name": "GameMusicAudio", "components": [
              {"type": "DontDestroyGameMusic"},
              {"type": "AudioSource", "volume": 0.8},
              {"type": "Animator", "parameters": [{"name": "fadeOut", "type": "bool"}]},
              {"type": "PlaylistManager", "clips": [)" +
               clips + R"(]}]}]},
          {"name": "DayNight", "components": [
            {"type": "DontDestroyDayCycle"},
            {"type": "LightinManagement", "Preset": "Test", "timeOfDay": )" +
               start + R"(}]},
          {"name": "Sun", "tag": "DayNightCycle", "components": [{"type": "Light"}]},
          {"name": "LampA", "tag": "PostLight", "children": [{"name": "Glow", "active": false}]},
          {"name": "LampB", "tag": "PostLight", "children": [{"name": "Glow", "active": false}]},
          {"name": "Interface", "children": [
            {"name": "MenuBtn", "components": [{"type": "Button", "onClick": [
              {"target": "Interface#MenuInGame", "method": "openMenu"}]}]},
            {"name": "Panel", "active": false, "children": [
              {"name": "MusicBtn", "components": [{"type": "Image", "sprite": "Interface/MusicOn"},
                {"type": "Button", "onClick": [{"target": "Interface#MenuInGame", "method": "controlMusic"}]}]},
              {"name": "CloseBtn", "components": [{"type": "Button", "onClick": [
                {"target": "Interface#MenuInGame", "method": "closeMenu"}]}]},
              {"name": "RestartBtn", "components": [{"type": "Button", "onClick": [
                {"target": "Interface#ReloadChapter", "method": "Reload"}]}]},
              {"name": "QuitBtn", "components": [{"type": "Button", "onClick": [
                {"target": "Interface#MenuInGame", "method": "quitGame"}]}]}]}],
           "components": [
             {"type": "MenuInGame", "Menu": "Interface/Panel", "btnMusicController": "Interface/Panel/MusicBtn#Button",
              "musicOnSprite": "Interface/MusicOn", "musicOffSprite": "Interface/MusicOff"},
             {"type": "ReloadChapter"}]}
        ])";
    }

    void open(const std::string& scene) {
        // Opens the scene without running a frame. A failed assertion leaves only this helper, so
        // the test's own body carries on after it.
        const std::optional<engine::LoadError> error =
            engine::SceneManager::current().openNow(scene);
        ASSERT_FALSE(error.has_value()) << error->text();
    }
    // Asks for a load at the end of the next frame and runs that frame.
    void load(const std::string& scene) {
        ASSERT_TRUE(engine::SceneManager::current().loadScene(scene));
        frames(1);
    }
    // Counts 60 frames to the second. Adding a half before the cut rounds to the nearest frame, so
    // a product just under a whole number loses none: 0.1 s gives 6.5, cut to 6.
    void seconds(float duration) { frames(static_cast<int>(duration * 60.0f + 0.5f)); }
    const std::string& activeScene() const {
        return engine::SceneManager::current().activeSceneName();
    }
    // Every object of this name in the world, active or not.
    std::vector<engine::GameObject*> all(const std::string& name) const {
        // The pointers do not own the objects, so take a new list after a load that may have
        // destroyed some.
        std::vector<engine::GameObject*> found;
        world->forEachObject([&](engine::GameObject& o) {
            if (o.name() == name) {
                found.push_back(&o);
            }
        });
        return found;
    }
    // Null for no object and also for two or more. If a chapter's own music stayed beside the kept
    // one, a test would get null and not one of the two by chance.
    engine::AudioSource* source(const std::string& name) const {
        const std::vector<engine::GameObject*> objects = all(name);
        return objects.size() == 1 ? objects.front()->getComponent<engine::AudioSource>() : nullptr;
    }
    // Takes null so that it can be chained with source(). An empty result means no source or no
    // clip, without telling which.
    static std::string clipOf(const engine::AudioSource* source) {
        return source != nullptr && source->clip() ? source->clip()->name() : "";
    }
};

}  // namespace game::testing
