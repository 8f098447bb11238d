/*
 * Gives the type an empty description, with no fields or methods.
 */
#include "game/mechanisms/RotateObject.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void RotateObject::describe(engine::TypeBuilder<RotateObject>&) {}

}  // namespace game
