#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"

#include "game/flow/MapsPresets.h"

namespace game {

// One card of the chapter select. The card's children, by index: 0 holds (as its own child 0)
// the picture, 1 is the lock overlay "Lock", 2 is the caption. Clicking an open card loads its
// chapter behind the load screen; a locked one does nothing.
class LoadMaps : public engine::Behaviour {
    ENGINE_COMPONENT(LoadMaps);

public:
    static constexpr const char* kLockName = "Lock";

    MapsPresetsRef mapPresets;
    engine::Ref<engine::GameObject> loadScreenCanvas;
    engine::Ref<engine::Slider> slider;

    // Shows mapPresets' picture and caption.
    void updateCard();
    void LoadingMapOnClick();
    // The lock overlay (child 1), or null when the card has none.
    engine::GameObject* lockOverlay() const;

protected:
    void start() override { updateCard(); }

private:
    engine::GameObject* child(std::size_t index) const;

    bool leaving_ = false;  // a load has started; further clicks would load twice
};

}  // namespace game
