/*
 * Describes the scope's list of first-focus buttons to the reflection system.
 */
#include "engine/ui/FocusScope.h"

#include "engine/reflect/TypeBuilder.h"

namespace engine {

void FocusScope::describe(TypeBuilder<FocusScope>& t) {
    ENGINE_FIELD(t, defaultFocus_);
}

}  // namespace engine
