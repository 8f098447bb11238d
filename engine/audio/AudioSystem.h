#pragma once

#include "engine/scene/WorldSystem.h"

namespace engine {

// Runs every live audio source on the virtual clock: at the start of each frame, positions
// move on by the frame's game time. A sound device, when there is one, follows these sources.
class AudioSystem : public WorldSystem {
public:
    void beginFrame(float deltaTime) override;
};

}  // namespace engine
