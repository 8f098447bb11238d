/*
 * Looks for the two tagged characters on physics steps until each is found, noting the parent it
 * has at that moment. Trigger entry then hangs a matching body under this object, and trigger exit
 * hangs it under the noted parent, or under boxParent for boxes.
 */
#include "game/mechanisms/MakeAChild.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void MakeAChild::describe(engine::TypeBuilder<MakeAChild>& t) {
    ENGINE_FIELD(t, Player);
    ENGINE_FIELD(t, Companion);
    ENGINE_FIELD(t, fatherObjectPlayer);
    ENGINE_FIELD(t, fatherObjectCompanion);
    ENGINE_FIELD(t, onlyForBoxes);
    ENGINE_FIELD(t, boxParent);
}

void MakeAChild::fixedUpdate() {
    remember("Player", Player, fatherObjectPlayer);
    remember("Companion", Companion, fatherObjectCompanion);
}

void MakeAChild::remember(const char* tag, engine::Ref<engine::GameObject>& character,
                          engine::Ref<engine::GameObject>& father) {
    // While the reference is set nothing is looked up, so riding on the platform cannot overwrite
    // the noted father. A character wired in the scene also skips the lookup and keeps the father
    // wired with it.
    if (character) {
        return;
    }
    character = engine::GameObject::findWithTag(tag);
    if (character) {
        const engine::Transform* parent = character->transform().parent();
        // A character at the scene root gives a null father, and moveUnder then puts it back at
        // the root.
        father = parent != nullptr ? parent->gameObject() : nullptr;
    }
}

// Re-parents keeping the world pose; the body's physics follows its transform.
void MakeAChild::moveUnder(engine::GameObject& body,
                           const engine::Ref<engine::GameObject>& parent) {
    body.transform().setParent(parent ? &parent->transform() : nullptr, true);
}

void MakeAChild::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = *other.gameObject();
    if (onlyForBoxes) {
        if (body.compareTag("Box")) {
            moveUnder(body, gameObject());
        }
    } else if (Player == &body || Companion == &body) {
        moveUnder(body, gameObject());
    }
}

void MakeAChild::onTriggerExit(engine::Collider& other) {
    engine::GameObject& body = *other.gameObject();
    if (onlyForBoxes) {
        if (body.compareTag("Box")) {
            // Boxes share this one parent, whatever they hung under before.
            moveUnder(body, boxParent);
        }
    } else if (Player == &body) {
        moveUnder(body, fatherObjectPlayer);
    } else if (Companion == &body) {
        moveUnder(body, fatherObjectCompanion);
    }
}

}  // namespace game
