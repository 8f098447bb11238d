#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class DialogManagement;

// A dialogue trigger: the first time the mage or the bird walks in, it opens the dialogue box
// and plays its lines. It fires once per chapter visit. A window over the chapter (the intro, the
// menu) holds the dialogue back until it is closed, so the box never lies over the window.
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
    void update() override;

private:
    // Opens the box and plays the dialogue.
    void speak();
    // Takes dialogManagement from dialogUI when not yet taken; false when there is none.
    bool findManagement();

    bool waiting_ = false;  // entered while a window was open: speaks once it is closed
};

}  // namespace game
