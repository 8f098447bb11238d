#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace game {

// An arrow on the ground beside the character under control that points to the object's parent
// (an exit) while that lies further off than showBeyond, so an exit far out of the view (across a
// large island) is still found. Sits on a child of the exit that carries the arrow's renderer,
// so it shows only while the exit does.
class ExitPointer : public engine::Behaviour {
    ENGINE_COMPONENT(ExitPointer);

public:
    float showBeyond = 12.0f;  // metres from the character to the exit
    float distance = 1.3f;     // metres from the character's feet to the arrow

protected:
    void update() override;

private:
    void show(bool shown);
};

}  // namespace game
