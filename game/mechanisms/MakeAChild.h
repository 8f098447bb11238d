#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// The trigger volume of a carrying platform: the characters (or, with onlyForBoxes, the boxes)
// standing in it become children of the platform and ride along, keeping their world pose, and
// go back under their former parent when they leave.
class MakeAChild : public engine::Behaviour {
    ENGINE_COMPONENT(MakeAChild);

public:
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> Companion;
    engine::Ref<engine::GameObject> fatherObjectPlayer;
    engine::Ref<engine::GameObject> fatherObjectCompanion;
    bool onlyForBoxes = false;
    engine::Ref<engine::GameObject> boxParent;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void fixedUpdate() override;

private:
    // Remembers the character tagged tag, and the parent it has now, once it exists.
    static void remember(const char* tag, engine::Ref<engine::GameObject>& character,
                         engine::Ref<engine::GameObject>& father);
    static void moveUnder(engine::GameObject& body, const engine::Ref<engine::GameObject>& parent);
};

}  // namespace game
