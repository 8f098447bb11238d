#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"

#include "game/flow/MapsPresets.h"

namespace game {

// One card of the chapter select. The card's children, by index: 0 holds (as its own child 0)
// the picture, 1 is the lock overlay "Lock", 2 is the caption. Clicking an open card loads its
// chapter behind the load screen; a locked one shakes briefly and plays `lockedClip` (through the
// card's AudioSource, when it has one).
class LoadMaps : public engine::Behaviour {
    ENGINE_COMPONENT(LoadMaps);

public:
    static constexpr const char* kLockName = "Lock";

    MapsPresetsRef mapPresets;
    engine::Ref<engine::GameObject> loadScreenCanvas;
    engine::Ref<engine::Slider> slider;
    engine::AudioClipRef lockedClip;
    float shakeSeconds = 0.3f;
    float shakeWidth = 12.0f;  // how far the card swings to each side, in interface units

    // Shows mapPresets' picture and caption.
    void updateCard();
    void LoadingMapOnClick();
    // The lock overlay (child 1), or null when the card has none.
    engine::GameObject* lockOverlay() const;

protected:
    void start() override { updateCard(); }
    void update() override;

private:
    engine::GameObject* child(std::size_t index) const;
    void refuseLocked();

    float shakenFor_ = -1.0f;    // seconds into the shake; negative while the card rests
    engine::Vector2 restingAt_;  // the card's place before the shake

    bool leaving_ = false;  // a load has started; further clicks would load twice
};

}  // namespace game
