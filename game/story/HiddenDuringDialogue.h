#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// Keeps its children hidden while a dialogue box speaks and shows them again once it is done, so
// what they show (the hint beside the hop button) never lies under or over the box's lines.
class HiddenDuringDialogue : public engine::Behaviour {
    ENGINE_COMPONENT(HiddenDuringDialogue);

protected:
    void update() override;
};

}  // namespace game
