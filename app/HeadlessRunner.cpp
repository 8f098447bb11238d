/*
 * Plays the game in a plain loop, driven by a frame budget, an input script or a recording, and
 * turns the outcome into an exit status. The script is loaded first because it may carry the seed
 * the engine context is built with. Each pass runs the script commands that are due, checks
 * whether the run is over, then steps the world and looks for a failed scene load. A scene or
 * script failure during the run returns 1 at once, before any scene dump is written; a script that
 * does not load or a dump that cannot be written returns 2.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/assets/SceneDump.h"
#include "engine/assets/SceneManager.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerDispatch.h"

#include "app/GameSetup.h"
#include "app/RunSession.h"

namespace tandem {
namespace {

// Game time a run lasts without --frames or --seconds: a script runs until its last command is
// done and a second more; without a script, two seconds.
constexpr double kAfterScript = 1.0;
constexpr double kWithoutScript = 2.0;

// Null means an open-ended run that lasts until the script is finished. It is returned only when
// there is a script, and the loop in runHeadless relies on that when it asks the script without a
// null check.
std::optional<std::int64_t> frameBudget(const RunOptions& options,
                                        const engine::ScriptPlayer* script) {
    if (options.frames) {
        return *options.frames;
    }
    if (!options.seconds && script != nullptr) {
        return std::nullopt;
    }
    return options.framesFor(options.seconds ? *options.seconds : kWithoutScript);
}

}  // namespace

int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
    RunSession session(out);
    if (!session.loadScript(options, err)) {
        return 2;
    }
    engine::ScriptPlayer* script = session.script();
    // A recorded window run brings its seed and its frames, and its taps reach the interface
    // as the window's did.
    RunOptions run = options;
    const std::vector<float>* recorded = nullptr;
    if (script != nullptr) {
        // The script's seed wins over --seed and has to be set before GameSetup builds the context
        // from these options.
        run.seed = script->script().seed.value_or(options.seed);
        recorded = script->script().frameTimes.empty() ? nullptr : &script->script().frameTimes;
    }

    GameSetup setup(run);
    if (recorded != nullptr) {
        setup.world().addSystem(std::make_unique<engine::PointerDispatch>());
    }
    if (std::optional<std::string> failure = setup.openFirstScene()) {
        err << "tandem: " << *failure << '\n';
        return 1;
    }

    engine::World& world = setup.world();
    // A recording sets its own length and overrides --seconds, but --frames wins over it. With 100
    // recorded frames and --frames 120, frames 0 to 99 take their recorded durations and 100 to
    // 119 take --dt.
    const std::optional<std::int64_t> frames =
        recorded != nullptr && !options.frames
            ? std::optional<std::int64_t>(static_cast<std::int64_t>(recorded->size()))
            : frameBudget(options, script);
    std::optional<double> endAt;
    std::int64_t frame = 0;
    for (;; ++frame) {
        // Script time is game time: frame durations as the world counts them.
        const double gameTime = engine::Time::timeAsDouble();
        if (script) {
            if (std::optional<std::string> failure = script->runDue(gameTime)) {
                out.flush();
                err << "tandem: " << *failure << '\n';
                return 1;
            }
        }
        // Checked after the script's commands and before the step, so a quit they request ends the
        // run without another frame. The budget is tested here too: with 60 frames, commands due
        // after the 60th step still run.
        if (engine::Platform::quitRequested()) {
            break;
        }
        if (frames) {
            if (frame >= *frames) {
                break;
            }
        } else if (script->finished()) {
            // value_or keeps the first end time: a script seen finished at 3.0 s ends the run at
            // 4.0 s, however often this line is reached. The small tolerance below absorbs
            // rounding in the summed time.
            endAt = endAt.value_or(gameTime + kAfterScript);
            if (gameTime + 1e-9 >= *endAt) {
                break;
            }
        }
        const bool recordedFrame =
            recorded != nullptr && frame < static_cast<std::int64_t>(recorded->size());
        world.step(recordedFrame ? (*recorded)[static_cast<std::size_t>(frame)]
                                 : options.deltaTime);
        if (std::optional<std::string> failure = setup.failedSceneLoad()) {
            out.flush();
            err << "tandem: " << *failure << '\n';
            return 1;
        }
    }

    if (script != nullptr) {
        // How long a scripted run played, for the figures of long playthroughs.
        out << "Played " << frame << " frames, " << engine::Time::timeAsDouble()
            << " s of game time\n";
    }
    if (options.dumpScene) {
        const std::string dump = engine::dumpWorld(world).dump(2) + "\n";
        if (std::optional<std::string> failure =
                engine::FileSystem::writeAtomically(*options.dumpScene, dump)) {
            err << "tandem: " << *failure << '\n';
            return 2;
        }
    }
    out.flush();
    return 0;
}

}  // namespace tandem
