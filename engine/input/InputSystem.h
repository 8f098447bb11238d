#pragma once

#include "engine/scene/WorldSystem.h"

namespace engine {

// Turns the finger events reported since the last frame into this frame's touches.
class InputSystem : public WorldSystem {
public:
    void beginFrame(float deltaTime) override;
};

}  // namespace engine
