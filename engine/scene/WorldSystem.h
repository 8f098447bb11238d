#pragma once

namespace engine {

class GameObject;

// A part of the engine that takes its turn at fixed points of every frame (input, physics,
// audio, drawing, scene loading). The world calls systems in the order they were added.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    // Start of the frame, before any tick: read input, advance clocks.
    virtual void beginFrame(float /*deltaTime*/) {}
    // After each physics tick's fixed updates: step the simulation and deliver its events.
    virtual void physicsStep(float /*fixedDeltaTime*/) {}
    // After the frame ticks and routines: draw.
    virtual void render() {}
    // Last in the frame, after deferred destroys: work that replaces the scene.
    virtual void deferredWork() {}
};

}  // namespace engine
