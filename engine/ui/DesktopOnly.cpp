/*
 * Checks the platform once, when the component awakes, and off the desktop switches the whole
 * object off.
 */
#include "engine/ui/DesktopOnly.h"

#include "engine/platform/Platform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace engine {

void DesktopOnly::describe(TypeBuilder<DesktopOnly>&) {}

void DesktopOnly::awake() {
    if (!Platform::isDesktop()) {
        gameObject()->setActive(false);
    }
}

}  // namespace engine
