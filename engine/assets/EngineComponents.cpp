/*
 * Adds the engine's own button and dropdown components to the shared registry under the names
 * scene data uses.
 */
#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"

namespace engine {

void registerEngineComponents() {
    ComponentRegistry& registry = ComponentRegistry::instance();
    registry.add<Button>("Button");
    registry.add<Dropdown>("Dropdown");
}

}  // namespace engine
