#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/EngineContext.h"
#include "engine/scene/World.h"

#include "app/RunOptions.h"

namespace tandem {

// The running game: an engine context made from the options (data and content folders, seed,
// platform) with the game's component types and state, the advertising and review failures the
// options ask for, and the first scene.
class GameSetup {
public:
    explicit GameSetup(const RunOptions& options);
    ~GameSetup();

    // The engine context settings for these options, with the game's types and state.
    static engine::ContextSettings contextSettings(const RunOptions& options);

    // Opens --scene, or the first scene of the list; returns why it could not.
    std::optional<std::string> openFirstScene();
    engine::World& world() { return context_->world(); }
    // Why the scene load at the end of the last frame failed, if one did.
    std::optional<std::string> failedSceneLoad() const;

private:
    // Temporary files of the save file's and the settings' writes that a crash left behind.
    static void removeStaleTemporaries();

    RunOptions options_;
    std::unique_ptr<engine::EngineContext> context_;
};

}  // namespace tandem
