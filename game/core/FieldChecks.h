#pragma once

#include <string>

#include "engine/assets/SceneManager.h"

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

}  // namespace game::checks
