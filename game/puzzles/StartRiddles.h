#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class MovementController;

// The start zone of a riddle station and the opening and closing of its panel. While the mage
// stands in the station's trigger volume and can move, the start button shows; the panel locks
// the mage's movement until an answer closes it.
class StartRiddles : public engine::Behaviour {
    ENGINE_COMPONENT(StartRiddles);

public:
    engine::Ref<engine::GameObject> _riddleInterface;
    engine::Ref<engine::GameObject> _btnStartRiddle;
    // The mage, remembered when it enters or stays in the volume.
    engine::Ref<engine::GameObject> player;

    // Bound to the start button.
    void OnclickStartRiddle();
    // Bound to every answer button, after the answer itself, and to the close button.
    void OnClickAnyChoice();

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    MovementController* playerMovement() const;
    void setStartButtonInteractable(bool interactable);
};

}  // namespace game
