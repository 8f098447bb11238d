#include "game/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

void registerGameComponents() {
    [[maybe_unused]] engine::ComponentRegistry& registry = engine::ComponentRegistry::instance();
}

}  // namespace game
