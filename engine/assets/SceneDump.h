#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class World;
class GameObject;

// The object tree as JSON, for the headless runner's dumps and for tests: names, tags, active
// flags, world positions and Euler angles, children, and components with their fields.
nlohmann::json dumpWorld(const World& world);
nlohmann::json dumpObject(const GameObject& object);

}  // namespace engine
