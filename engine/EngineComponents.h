#pragma once

namespace engine {

// Registers every component type the engine provides, so scene data can name them.
void registerEngineComponents();

class World;
// Adds the engine's per-frame systems to a new world, in the order the frame needs them.
void addEngineSystems(World& world);

}  // namespace engine
