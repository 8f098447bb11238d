#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/LoadError.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

// A scene load in the background: progress rises in 0..0.9 while it loads and reaches 1 with
// isDone once the new scene is active. A load that could not start is done and failed at once.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
};

// The scenes of the game: the scene list, the active scene and the loads. Scene files live in
// "<content>/scenes/NAME.json"; "<content>/scenes/scenes.json" lists them, the first opening at
// launch.
class SceneManager : public WorldSystem {
public:
    // Reads the scene list of the content folder; on a fault the list stays empty.
    SceneManager();
    static SceneManager& current();

    const std::vector<std::string>& sceneList() const { return sceneList_; }
    std::optional<LoadError> listError() const { return listError_; }
    const std::string& activeSceneName() const { return activeScene_; }
    bool hasScene(const std::string& name) const;
    // Why name cannot be a scene's name, or empty when it can: a scene is named plainly, as its
    // file in the scenes folder is, never by a path ("/", "\\", "..") or with control characters.
    static std::string plainNameFault(const std::string& name);

    // Replaces the scene now (before the first frame, between frames and by tests; refused during
    // a frame). Kept-alive objects stay.
    std::optional<LoadError> openNow(const std::string& name);
    // Replaces the scene at the end of this frame. Returns false, and logs why, for an unknown
    // scene.
    bool loadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);

    // Frames a background load takes to reach 0.9.
    static constexpr int kBackgroundLoadFrames = 3;

    // Why the last scene load at the end of a frame failed, once one has; the runners end the run
    // with it, since the game cannot go on where its data leads nowhere.
    const std::optional<LoadError>& failedLoad() const { return failedLoad_; }

    void deferredWork() override;

private:
    struct Request {
        std::string scene;
        std::shared_ptr<AsyncOperation> operation;  // null: load at once
        int framesLoaded = 0;
    };

    bool checkKnown(const std::string& name) const;
    bool replaceScene(const std::string& name);

    std::vector<std::string> sceneList_;
    std::optional<LoadError> listError_;
    std::string activeScene_;
    std::vector<Request> requests_;
    std::optional<LoadError> failedLoad_;
};

}  // namespace engine
