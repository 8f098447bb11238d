/*
 * Has Input rebuild its touches when a frame begins.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

void InputSystem::beginFrame(float /*deltaTime*/) {
    Input::beginFrame();
}

}  // namespace engine
