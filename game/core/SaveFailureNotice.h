#pragma once

#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// Tells the player on screen, in the current language, that the game could not be saved ("save.
// failed" of the "Menu" table), for a few seconds. One notice lives on across scene loads; it is
// placed from the template "SaveNotice" the first time a save fails.
class SaveFailureNotice : public engine::Behaviour {
    ENGINE_COMPONENT(SaveFailureNotice);

public:
    static constexpr std::string_view kTemplate = "SaveNotice";

    // Shows the notice in the running world, placing it first if needed; without a world (a
    // tool) or a template it is logged instead.
    static void report();

    float _seconds = 4.0f;                  // how long the message stays
    engine::Ref<engine::GameObject> panel;  // what shows the message

protected:
    void update() override;

private:
    void show();

    float shownFor_ = -1.0f;  // seconds the panel has been shown; negative while hidden
};

}  // namespace game
