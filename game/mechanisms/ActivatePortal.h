#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// A one-shot relay that opens a portal: on its first enabling its object's solid box becomes a
// trigger volume (bodies pass through and the portal sees them enter) and its first child is
// shown.
class ActivatePortal : public engine::Behaviour {
    ENGINE_COMPONENT(ActivatePortal);

protected:
    void start() override;
};

}  // namespace game
