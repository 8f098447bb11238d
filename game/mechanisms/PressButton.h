#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// A pressure plate. While the mage, the bird or a box stands in its trigger volume it sinks one
// step's travel and keeps anyScriptToActivated enabled and objectForActiveDesactive active; when
// the body that pressed first leaves, it rises back, disables that component and enables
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

    bool reportedMissingPartner_ = false;
};

}  // namespace game
