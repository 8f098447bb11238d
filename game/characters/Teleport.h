#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class MovementController;

// One portal of a pair named "PointA" and "PointB": whichever character enters it, the one under
// control is sent next to the other portal.
class Teleport : public engine::Behaviour {
    ENGINE_COMPONENT(Teleport);

public:
    // Every puzzle sound of the scene plays this quietly once a portal has started.
    static constexpr float kPuzzleVolume = 0.05f;

    engine::Ref<engine::GameObject> pointA;
    engine::Ref<engine::GameObject> pointB;
    engine::Vector3 positionToWarp;
    std::string whoIs;
    engine::Ref<MovementController> playerMovementScript;
    engine::Vector3 spaceBetweenPortal;
    float groundHeight = 0.0f;
    engine::Ref<engine::GameObject> particles;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipRef teleportAudioClip;

    // Moves the character tagged whoIs to positionToWarp, raised and shifted as designed.
    void teleportToPoint();
    void onTriggerEnter(engine::Collider& other) override;

protected:
    void start() override;

private:
    // The mage's controller; the mage may be spawned after this portal started.
    MovementController* playerController();
    bool playerUnderControl();
};

}  // namespace game
