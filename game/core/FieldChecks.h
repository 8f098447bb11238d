#pragma once

#include <string>

#include "engine/assets/SceneManager.h"
#include "engine/scene/World.h"

// Checks that component fields read from data pass to ENGINE_FIELD: an empty text when the value
// is fine, else what is wrong with it.
namespace game::checks {

inline std::string positive(const float& value) {
    return value > 0.0f ? "" : "must be above 0";
}

inline std::string notNegative(const float& value) {
    return value >= 0.0f ? "" : "must be 0 or more";
}

// A scene named by data (an exit's target, a menu's next scene): empty (none; whether that is
// allowed is the field's own rule) or a plain name, never a path out of the scenes folder.
inline std::string sceneName(const std::string& name) {
    return name.empty() ? "" : engine::SceneManager::plainNameFault(name);
}

// An exit's target: a plain name of a scene in the scene list, so the exit cannot lead nowhere
// (and write a name into the save that unlocks no chapter). Empty is left to the field's own rule.
inline std::string listedSceneName(const std::string& name) {
    if (std::string fault = sceneName(name); !fault.empty() || name.empty()) {
        return fault;
    }
    if (!engine::World::exists()) {
        return "";
    }
    const engine::SceneManager* scenes = engine::World::current().system<engine::SceneManager>();
    return scenes == nullptr || scenes->hasScene(name)
               ? ""
               : "\"" + name + "\" is not in the scene list";
}

}  // namespace game::checks
