#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// Opens and closes the main menu's small window with the review button; hidden at the start.
class RateUsWindow : public engine::Behaviour {
    ENGINE_COMPONENT(RateUsWindow);

public:
    void openWindow();
    void closeWindow();

    engine::Ref<engine::GameObject> rateUsWindow;

protected:
    void start() override { closeWindow(); }
};

}  // namespace game
