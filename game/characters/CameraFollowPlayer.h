#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class MovementController;

// Keeps the camera rig over the character under control: no smoothing, no look-at; the rig
// jumps with the character every frame and keeps its own rotation.
class CameraFollowPlayer : public engine::Behaviour {
    ENGINE_COMPONENT(CameraFollowPlayer);

public:
    engine::Vector3 offset;

    engine::GameObject* followed() const { return target.get(); }

protected:
    void start() override;
    void update() override;

private:
    static bool findCharacter(const char* tag, engine::Ref<engine::GameObject>& character,
                              engine::Ref<MovementController>& controller);
    static bool underControl(const engine::Ref<engine::GameObject>& character,
                             const engine::Ref<MovementController>& controller);

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> companion;
    engine::Ref<MovementController> playerMovementScript;
    engine::Ref<MovementController> companionMovementScript;
};

}  // namespace game
