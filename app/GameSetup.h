#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/World.h"

#include "app/RunOptions.h"

namespace tandem {

// The running game: platform settings from the options, the component types, the world with its
// systems, and the first scene.
class GameSetup {
public:
    explicit GameSetup(const RunOptions& options);
    ~GameSetup();

    // Opens --scene, or the first scene of the list; returns why it could not.
    std::optional<std::string> openFirstScene();
    engine::World& world() { return *world_; }
    // Why the scene load at the end of the last frame failed, if one did.
    std::optional<std::string> failedSceneLoad() const;

private:
    // Temporary files of the save file's and the settings' writes that a crash left behind.
    static void removeStaleTemporaries();

    RunOptions options_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace tandem
