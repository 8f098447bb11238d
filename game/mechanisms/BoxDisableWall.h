#pragma once

#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// A trigger beside breakable walls: a box pushed into it removes the walls and is used up (it
// loses its "Box" tag, so it presses, breaks and rides nothing more). Anything entering shows
// anotherDisableWallCollider.
class BoxDisableWall : public engine::Behaviour {
    ENGINE_COMPONENT(BoxDisableWall);

public:
    std::vector<engine::Ref<engine::GameObject>> walls;
    engine::Ref<engine::GameObject> anotherDisableWallCollider;

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
