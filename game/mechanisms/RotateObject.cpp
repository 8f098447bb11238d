#include "game/mechanisms/RotateObject.h"

#include "engine/reflect/TypeBuilder.h"

void RotateObject::describe(engine::TypeBuilder<RotateObject>&) {}
