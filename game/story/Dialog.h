#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class DialogManagement;

// A dialogue trigger: the first time the mage or the bird walks in, it opens the dialogue box
// and plays its lines. It fires once per chapter visit.
class Dialog : public engine::Behaviour {
    ENGINE_COMPONENT(Dialog);

public:
    engine::Ref<engine::GameObject> dialogUI;
    engine::Ref<DialogManagement> dialogManagement;
    bool canSay = true;

    void DisableDialog();
    void onTriggerEnter(engine::Collider& other) override;

protected:
    void start() override;

private:
    // Takes dialogManagement from dialogUI when not yet taken; false when there is none.
    bool findManagement();
};

}  // namespace game
