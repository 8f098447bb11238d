#pragma once

namespace engine {

// Registers every component type the engine provides, so scene data can name them.
void registerEngineComponents();

}  // namespace engine
