/*
 * Shows the lamp-post challenge's start button on entry if no attempt is running, and hides it on
 * exit.
 */
#include "game/puzzles/TriggerLightPuzzle.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"

#include "game/mechanisms/Wiring.h"
#include "game/puzzles/LightsPuzzle.h"

namespace game {

void TriggerLightPuzzle::describe(engine::TypeBuilder<TriggerLightPuzzle>& t) {
    ENGINE_FIELD(t, lightPuzzleBtn);
}

void TriggerLightPuzzle::onTriggerEnter(engine::Collider& other) {
    // Looked up afresh on every entry, so no pointer to a puzzle is kept between entries.
    const std::vector<LightsPuzzle*> puzzles =
        engine::World::current().findAllComponents<LightsPuzzle>();
    if (puzzles.empty()) {
        // The flag limits the error to one per component, however often something enters.
        if (!reportedMissingPuzzle_) {
            engine::Log::error("TriggerLightPuzzle on \"" + gameObject()->name() +
                               "\": the scene has no LightsPuzzle; the start button stays hidden");
            reportedMissingPuzzle_ = true;
        }
        return;
    }
    // front() relies on the empty check above; with several puzzles only the first one found
    // decides.
    if (other.gameObject()->compareTag("Player") && !puzzles.front()->isChallengeRunning) {
        engine::Log::info("isChallengeRunning .:False");
        Wiring::setActive(lightPuzzleBtn, true);
    }
}

void TriggerLightPuzzle::onTriggerExit(engine::Collider& other) {
    if (other.gameObject()->compareTag("Player")) {
        Wiring::setActive(lightPuzzleBtn, false);
    }
}

}  // namespace game
