#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// A relay: a beam (a body tagged "Laser") reaching its trigger volume switches on the relay's
// own beam, so beams chain from relay to relay. It follows the beam it holds: when that beam
// leaves or is switched off, the relay's own beam goes off too, and so on down the chain.
class DetectLaser : public engine::Behaviour {
    ENGINE_COMPONENT(DetectLaser);

public:
    static constexpr const char* kBeamTag = "Laser";

    // The relay's own beam.
    engine::Ref<engine::GameObject> _myLaser;
    // The incoming beam held, or none.
    engine::Ref<engine::GameObject> checkIfHaveObject;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void start() override;
    void fixedUpdate() override;

private:
    void hold(engine::GameObject& beam);
    void release();
};

}  // namespace game
