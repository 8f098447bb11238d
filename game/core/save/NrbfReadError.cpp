/*
 * Builds the full message once, and keeps offset and reason for separate use.
 */
#include "game/core/save/NrbfReadError.h"

namespace game::nrbf {

NrbfReadError::NrbfReadError(std::size_t offset, const std::string& message)
    : std::runtime_error("at byte " + std::to_string(offset) + ": " + message),
      offset_(offset),
      reason_(message) {}

}  // namespace game::nrbf
