#pragma once

#include <string>

// Checks that component fields read from data pass to ENGINE_FIELD: an empty text when the value
// is fine, else what is wrong with it.
namespace game::checks {

inline std::string positive(const float& value) {
    return value > 0.0f ? "" : "must be above 0";
}

inline std::string notNegative(const float& value) {
    return value >= 0.0f ? "" : "must be 0 or more";
}

}  // namespace game::checks
