#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/TextLabel.h"

namespace game {

// One line of the keys window (KeyBindingsWindow): a binding of the key table that a player may
// move, by its action or walking direction ("Jump", "Up"), and the label on the line's button
// that shows the key it is on.
class KeyBindingRow : public engine::Behaviour {
    ENGINE_COMPONENT(KeyBindingRow);

public:
    std::string action;
    engine::Ref<engine::TextLabel> keyLabel;

    // Shows the key the binding is on now.
    void showKey();
    // Shows that the line waits for a key.
    void showWaiting();

protected:
    void onEnable() override;
};

}  // namespace game
