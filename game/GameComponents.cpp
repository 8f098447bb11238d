#include "game/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/ManageFonts.h"
#include "game/core/MultiLanguage.h"

namespace game {

void registerGameComponents() {
    [[maybe_unused]] engine::ComponentRegistry& registry = engine::ComponentRegistry::instance();
    registry.add<MultiLanguage>("MultiLanguage");
    registry.add<ManageFonts>("ManageFonts");
}

}  // namespace game
