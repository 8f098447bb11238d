#include "app/ChapterPictureRunner.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"

#include "game/ambience/LightinManagement.h"
#include "game/characters/Respawn.h"
#include "game/flow/ChapterManifest.h"

#include "app/CameraFit.h"
#include "app/GameSetup.h"
#include "app/WindowRunner.h"

namespace tandem {
namespace {

// The characters have landed and the camera has settled by then.
constexpr int kSettleFrames = 60;
constexpr float kChapterRoom = 1.05f;
constexpr int kChapterSupersample = 3;
constexpr float kWiderWater = 10.0f;

// The chapters of the scene list's manifest, or the one scene asked for.
std::vector<std::string> chapters(const RunOptions& options, std::string& error) {
    const engine::SceneManager& scenes = engine::SceneManager::current();
    if (options.scene) {
        if (!scenes.hasScene(*options.scene)) {
            error = "the scene list has no scene \"" + *options.scene + "\"";
            return {};
        }
        return {*options.scene};
    }
    engine::LoadError fault;
    const std::optional<game::ChapterManifest> manifest = game::ChapterManifest::ofContent(fault);
    if (!manifest) {
        error = fault.text();
        return {};
    }
    std::vector<std::string> found;
    for (const game::ChapterManifest::Chapter& chapter : manifest->chapters()) {
        found.push_back(chapter.scene);
    }
    if (found.empty()) {
        error = "the scene list has no chapter";
    }
    return found;
}

// The chapter as its picture shows it: the boxes around everything it draws, and the water that
// catches falls, left out of the boxes (it stretches far beyond the chapter) and widened so that
// it reaches the picture's edges however the chapter is laid out.
std::vector<engine::Bounds> chapterBoxes(engine::World& world, engine::GlRenderer& renderer) {
    const std::vector<game::Respawn*> catchers = world.findAllComponents<game::Respawn>(false);
    const auto catches = [&](const engine::Transform& part) {
        return std::any_of(catchers.begin(), catchers.end(), [&](const game::Respawn* catcher) {
            return part.isChildOf(catcher->transform());
        });
    };
    std::vector<engine::Bounds> boxes;
    for (engine::MeshRenderer* part : world.findAllComponents<engine::MeshRenderer>(false)) {
        engine::Transform& place = part->transform();
        if (catches(place)) {
            const engine::Vector3 scale = place.localScale();
            place.setLocalScale({scale.x * kWiderWater, scale.y, scale.z * kWiderWater});
        } else if (engine::Bounds box = renderer.boundsOf(*part->gameObject()); !box.empty()) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

// Opens options.scene in a game of its own, lets it settle and writes its picture into the
// folder; returns the exit status of a failure.
std::optional<int> renderChapter(const engine::Window& window, const RunOptions& options,
                                 const std::filesystem::path& folder, std::ostream& err) {
    GameSetup setup(options);
    engine::World& world = setup.world();
    auto* renderer = world.addSystem(std::make_unique<engine::GlRenderer>(window));
    if (std::optional<std::string> failure = setup.openFirstScene()) {
        err << "tandem: " << *failure << '\n';
        return 1;
    }
    // In the late morning light, clear and warm for a small picture.
    for (game::LightinManagement* day : world.findAllComponents<game::LightinManagement>(false)) {
        day->timeOfDay = game::LightinManagement::kDayLength * 0.4f;
    }
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        world.step(options.deltaTime);
    }
    engine::Camera* camera = engine::Camera::main();
    const std::vector<engine::Bounds> boxes = chapterBoxes(world, *renderer);
    if (camera == nullptr || boxes.empty()) {
        err << "tandem: the chapter \"" << *options.scene
            << (camera == nullptr ? "\" has no main camera" : "\" draws nothing") << '\n';
        return 1;
    }
    const engine::Color sky = camera->backgroundColor();
    const float aspect = static_cast<float>(options.width) / static_cast<float>(options.height);
    fitOrthographic(*camera, boxes, -camera->transform().forward(), aspect, kChapterRoom);
    const engine::PixelImage picture =
        renderer->renderScene(options.width, options.height, kChapterSupersample).over(sky);
    const std::string file = (folder / (*options.scene + ".png")).string();
    if (std::optional<std::string> failure = picture.writePng(file)) {
        err << "tandem: cannot write the picture " << file << ": " << *failure << '\n';
        return 2;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> renderChapterPictures(const RunOptions& options, std::ostream& out,
                                         std::ostream& err) {
    std::unique_ptr<engine::Window> window = openRunWindow(options, true, out);
    if (!window) {
        return std::nullopt;
    }
    // The scene list as the game reads it, before any chapter opens.
    std::string error;
    std::vector<std::string> list;
    {
        GameSetup setup(options);
        if (std::optional<engine::LoadError> listError =
                engine::SceneManager::current().listError()) {
            err << "tandem: " << listError->text() << '\n';
            return 1;
        }
        list = chapters(options, error);
    }
    if (list.empty()) {
        err << "tandem: --chapter-pictures: " << error << '\n';
        return 2;
    }
    const std::filesystem::path folder = *options.chapterPictures;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        err << "tandem: cannot make the folder " << folder.string() << ": " << made.message()
            << '\n';
        return 2;
    }

    for (const std::string& scene : list) {
        // Nothing kept alive across scenes (the day's light, the music) carries over from the
        // chapter before.
        RunOptions one = options;
        one.scene = scene;
        if (std::optional<int> failure = renderChapter(*window, one, folder, err)) {
            return *failure;
        }
        out << "Picture of " << scene << " written to " << (folder / (scene + ".png")).string()
            << '\n';
    }
    return 0;
}

}  // namespace tandem
