#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include "game/mechanisms/LaserControl.h"
#include "game/mechanisms/LaserUIController.h"

namespace game {

// The zone beside an emitter: while the mage stands in it and the emitter's beam is on, the
// rotate button is shown and turns this emitter. Any body leaving hides the button again and
// takes every listener added at run time off it.
class EnableAndDisableButton : public engine::Behaviour {
    ENGINE_COMPONENT(EnableAndDisableButton);

public:
    static constexpr const char* kBeamName = "LaserHitBox";

    // Taken when it starts from the emitter's parent (the laser group).
    engine::Ref<LaserUIController> laserUIController;
    engine::Ref<LaserControl> thisLaserControl;
    engine::Ref<engine::GameObject> button;
    // The emitter's child "LaserHitBox", taken when it starts.
    engine::Ref<engine::GameObject> laser;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void start() override;

private:
    // Turns the emitter of the group above the beam (the beam's parent's parent), whichever the
    // group points at when the button is clicked.
    static void rotateGroupAbove(const engine::Ref<engine::GameObject>& beam);
};

}  // namespace game
