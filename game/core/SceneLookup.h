#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"

namespace game {

// How components find the shared objects of a scene that they reach by name ("Floating Joystick",
// "Puzzles Audio Manager", ...) rather than by a wired reference.
class SceneLookup {
public:
    SceneLookup() = delete;

    // The T on the scene object of that name; none when there is no such object or it has no T.
    template <class T>
    static T* componentOn(std::string_view objectName) {
        engine::GameObject* object = engine::GameObject::find(objectName);
        return object != nullptr ? object->getComponent<T>() : nullptr;
    }
};

}  // namespace game
