#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// A pressure plate. While the mage, the bird or a box stands in its trigger volume it sinks one
// step's travel and keeps anyScriptToActivated enabled and objectForActiveDesactive active; when
// the last pressing body leaves, it rises back, disables that component and enables
// secondScriptToActivated. Two plates can be paired so that they act only while both are pressed.
class PressButton : public engine::Behaviour {
    ENGINE_COMPONENT(PressButton);

public:
    // Whether a body of this tag presses plates: the mage, the bird and boxes.
    static bool isPressingBody(const engine::GameObject& body);

    bool _returnOriginalPosition = false;
    engine::Vector3 _auxOriginalPosition;
    engine::Ref<engine::Behaviour> anyScriptToActivated;
    engine::Ref<engine::Behaviour> secondScriptToActivated;
    engine::Ref<engine::GameObject> objectForActiveDesactive;
    std::string objectEntertag{engine::GameObject::kUntagged};
    bool hasAnotherButton = false;
    bool buttonIsPressed = false;
    engine::Ref<engine::GameObject> otherButton;

    // Applies the pressed state; runs on every physics step while a pressing body stays inside.
    void Execute();

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void start() override;
    void fixedUpdate() override;

private:
    // Both plates of a pair pressed, or no pair. A pair whose other plate is missing never holds.
    bool pairHolds();
    float restingHeight() const { return _auxOriginalPosition.y; }
    // The plate is left: it rises and switches its components back.
    void release();
    // Forgets bodies destroyed or switched off while inside, which never report leaving.
    void forgetVanishedBodies();

    // The colliders pressing the plate now; a box pushed off ahead of the mage leaves the mage
    // still pressing it.
    std::vector<engine::Ref<engine::Collider>> pressing_;

    bool reportedMissingPartner_ = false;
};

}  // namespace game
