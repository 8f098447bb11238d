/*
 * Each update gives every direct child an active flag opposite to whether a dialogue is speaking;
 * the flag of this component's own object is left alone.
 */
#include "game/story/HiddenDuringDialogue.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

#include "game/story/DialogManagement.h"

namespace game {

void HiddenDuringDialogue::describe(engine::TypeBuilder<HiddenDuringDialogue>&) {}

void HiddenDuringDialogue::update() {
    const bool shown = !DialogManagement::anySpeaking();
    const engine::Transform& own = transform();
    for (std::size_t i = 0; i < own.childCount(); ++i) {
        own.child(i)->gameObject()->setActive(shown);
    }
}

}  // namespace game
