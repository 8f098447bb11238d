/*
 * Keeps the list of scene names read from scenes.json and swaps the world's scene for one of them.
 * loadScene and loadSceneAsync check the name and put a request in requests_; deferredWork later
 * takes requests from the front and runs them through replaceScene, which logs and keeps a failure
 * from openNow. openNow does the swap itself and can also be called directly when the world allows
 * it.
 */
#include "engine/assets/SceneManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/SceneBuilder.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

std::string scenePath(const std::string& name) {
    return Platform::contentPath() + "/scenes/" + name + ".json";
}

}  // namespace

// Faults go to listError_ rather than out of the constructor. An empty "scenes" array is no fault:
// it gives an empty list and no error.
SceneManager::SceneManager() {
    const std::string path = Platform::contentPath() + "/scenes/scenes.json";
    LoadError unread;
    const std::optional<nlohmann::json> doc = JsonText::readFile(path, unread);
    if (!doc) {
        listError_ = unread;
        return;
    }
    // The order matters: the const operator[] of nlohmann::json must not be used on a missing key,
    // so contains() comes first.
    if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
        listError_ = LoadError{path, "", "scenes", "expects {\"scenes\": [names...]}"};
        return;
    }
    for (const auto& entry : (*doc)["scenes"]) {
        if (!entry.is_string()) {
            listError_ = LoadError{path, "", "scenes", "every entry must be a scene name"};
            sceneList_.clear();
            return;
        }
        const std::string name = entry.get<std::string>();
        if (const std::string fault = plainNameFault(name); !fault.empty()) {
            // Earlier entries have all been pushed, so the list's size is the zero-based index of
            // the bad one: a fault in the third entry reads "entry 2". It has to be read before
            // the clear().
            listError_ = LoadError{path, "", "scenes",
                                   "entry " + std::to_string(sceneList_.size()) + ": " + fault};
            sceneList_.clear();
            return;
        }
        sceneList_.push_back(name);
    }
}

std::string SceneManager::plainNameFault(const std::string& name) {
    const std::string shown = "\"" + Utf8::withReplacements(name) + "\"";
    if (name.empty()) {
        return "a scene name must not be empty";
    }
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        // Without the cast, bytes of non-ASCII UTF-8 would be negative where char is signed and
        // count as control characters (0xC3 is -61).
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    // Two dots are refused anywhere, so "a..b" fails while "a.b" passes.
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos ||
        control) {
        return shown +
               " is not a plain scene name (no \"/\", \"\\\", \"..\" or control characters)";
    }
    return {};
}

SceneManager& SceneManager::current() {
    return *World::current().system<SceneManager>();
}

bool SceneManager::hasScene(const std::string& name) const {
    return std::find(sceneList_.begin(), sceneList_.end(), name) != sceneList_.end();
}

bool SceneManager::checkKnown(const std::string& name) const {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' cannot be loaded: it is not in the scene list");
        return false;
    }
    return true;
}

// The new scene is built completely before the old one is cleared, so a file that fails to build
// leaves the world and activeScene_ as they were.
std::optional<LoadError> SceneManager::openNow(const std::string& name) {
    if (!World::current().allowsSceneReplacement(name)) {
        return LoadError{scenePath(name), "", "", "cannot be opened at once during a frame"};
    }
    if (!hasScene(name)) {
        return LoadError{Platform::contentPath() + "/scenes/scenes.json", "", "",
                         "has no scene \"" + name + "\""};
    }
    SceneBuilder::Result built = SceneBuilder::buildSceneFile(scenePath(name));
    if (!built.ok()) {
        return built.error;
    }
    World& world = World::current();
    world.clearScene();
    activeScene_ = name;
    world.adopt(std::move(built.roots));
    return std::nullopt;
}

bool SceneManager::loadScene(const std::string& name) {
    if (!checkKnown(name)) {
        return false;
    }
    // True means queued, not loaded: a file that fails later shows up in failedLoad().
    requests_.push_back({name, nullptr, 0});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!checkKnown(name)) {
        operation->isDone = true;
        operation->failed = true;
        return operation;
    }
    requests_.push_back({name, operation, 0});
    return operation;
}

// With kBackgroundLoadFrames at 3, a background request at the front gets progress 0.3, 0.6 and
// 0.9 in three calls and is replaced in the fourth. The file is read in that last call; the
// earlier ones just count.
void SceneManager::deferredWork() {
    // Requests are served in order; a background load holds back those behind it.
    while (!requests_.empty()) {
        Request& front = requests_.front();
        if (front.operation != nullptr && front.framesLoaded < kBackgroundLoadFrames) {
            ++front.framesLoaded;
            front.operation->progress =
                0.9f * static_cast<float>(front.framesLoaded) / kBackgroundLoadFrames;
            return;
        }
        // Taken out of the queue before the scene is replaced: a loadScene call made meanwhile
        // would grow requests_ and leave front dangling. A request added that way is served by
        // this same loop.
        Request request = std::move(front);
        requests_.erase(requests_.begin());
        const bool replaced = replaceScene(request.scene);
        if (request.operation != nullptr) {
            // A failed load also ends with progress 1 and isDone, so callers must look at failed
            // to tell the two apart.
            request.operation->progress = 1.0f;
            request.operation->isDone = true;
            request.operation->failed = !replaced;
        }
    }
}

bool SceneManager::replaceScene(const std::string& name) {
    if (std::optional<LoadError> error = openNow(name)) {
        // The text is logged before the error is moved away. A later successful load does not
        // reset failedLoad_.
        Log::error("Scene not loaded: " + error->text());
        failedLoad_ = std::move(error);
        return false;
    }
    return true;
}

}  // namespace engine
