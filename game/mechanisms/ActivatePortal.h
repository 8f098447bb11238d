#pragma once

#include "engine/scene/Behaviour.h"

// A one-shot relay that opens a portal: on its first enabling its object's solid box becomes a
// trigger volume (bodies pass through and the portal sees them enter) and its first child is
// shown.
class ActivatePortal : public engine::Behaviour {
protected:
    void start() override;
};
