/*
 * Moves the characters between a landing and each newly grown island. fixedUpdate() polls until
 * the generator and the reveal are ready, then arrive() places the characters on the start piece
 * and the exit on the end piece. GrowNewIsland() takes them back to the landing and asks for the
 * next island. arrived_ links the two: it stops the polling after an arrival and rejects a new
 * request while one is pending.
 */
#include "game/tilemap/IslandArrival.h"

#include "engine/platform/Log.h"
#include "engine/reflect/Template.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/tilemap/TESSARO_ScalerSystem.h"

namespace game {

void IslandArrival::describe(engine::TypeBuilder<IslandArrival>& t) {
    ENGINE_FIELD(t, generator);
    ENGINE_FIELD(t, playerRespawn);
    ENGINE_FIELD(t, companionRespawn);
    ENGINE_FIELD(t, landing);
    ENGINE_FIELD(t, exit);
    ENGINE_FIELD(t, standHeight);
    ENGINE_FIELD(t, spacing);
    ENGINE_METHOD(t, GrowNewIsland);
}

void IslandArrival::awake() {
    setExitActive(false);
}

void IslandArrival::fixedUpdate() {
    if (arrived_ || !generator || !generator->islandReady()) {
        return;
    }
    const TESSARO_ScalerSystem* reveal = TESSARO_ScalerSystem::Instance.get();
    // Without a reveal system in the scene, a ready island is enough.
    if (reveal == nullptr || reveal->mapReady()) {
        arrive();
    }
}

void IslandArrival::GrowNewIsland() {
    if (!arrived_ || !generator) {
        return;  // the next island is on its way already
    }
    arrived_ = false;
    // Hidden at once, so the old exit is not left active while the next island grows.
    setExitActive(false);
    if (landing) {
        putCharacters(landing->transform().position());
    }
    engine::Log::info("The characters wait on the landing for the next island");
    generator->TapToGenerate = true;
}

void IslandArrival::arrive() {
    // Set before the pieces are checked, so an island without them is reported once rather than on
    // every fixed step, and another can still be requested.
    arrived_ = true;
    engine::GameObject* start = pieceOf(generator->startTile);
    engine::GameObject* end = pieceOf(generator->endTile);
    if (start == nullptr || end == nullptr) {
        engine::Log::error("IslandArrival on \"" + gameObject()->name() +
                           "\": the island has no start or end point; the characters stay on "
                           "the landing");
        return;
    }
    putCharacters(start->transform().position() + engine::Vector3{0.0f, standHeight, 0.0f});
    engine::Log::info("The island stands: the characters are on its start point");
    if (exit) {
        // Moved while still hidden, so the exit never becomes active at its previous place.
        exit->transform().setPosition(end->transform().position());
        setExitActive(true);
    }
}

// Returns the first direct child of the latest map that was made from this template, or null if
// there is no map, template or match.
engine::GameObject* IslandArrival::pieceOf(const engine::TemplateRef& source) const {
    engine::GameObject* root = generator->lastMap.get();
    if (root == nullptr || !source) {
        return nullptr;
    }
    // Instances are recognised by name alone: a template called "Start" is looked for as
    // "Start(Clone)". Renaming the pieces would break the search.
    const std::string name = source->name() + "(Clone)";
    for (std::size_t i = 0; i < root->transform().childCount(); ++i) {
        engine::GameObject* piece = root->transform().child(i)->gameObject();
        if (piece->name() == name) {
            return piece;
        }
    }
    return nullptr;
}

// The respawn points move with the characters, so a fall brings them back to where they are.
void IslandArrival::putCharacters(const engine::Vector3& centre) {
    // Half the spacing to each side: with a spacing of 2, the player stands at x + 1 and the
    // companion at x - 1.
    const engine::Vector3 side{spacing * 0.5f, 0.0f, 0.0f};
    const auto put = [](const engine::Ref<engine::GameObject>& point, const char* tag,
                        const engine::Vector3& position) {
        // The respawn point and the character are handled separately, so a missing one does not
        // keep the other from moving.
        if (point) {
            point->transform().setPosition(position);
        }
        if (engine::GameObject* character = engine::GameObject::findWithTag(tag)) {
            character->transform().setPosition(position);
        }
    };
    put(playerRespawn, "Player", centre + side);
    put(companionRespawn, "Companion", centre - side);
}

void IslandArrival::setExitActive(bool active) {
    if (exit) {
        exit->setActive(active);
    }
}

}  // namespace game
