#pragma once

#include <optional>
#include <string>

namespace engine {

class Button;

// Presses a button the way a player on the keyboard does, for script commands that act only
// through the player's keys: the arrow keys until the focus (FocusNavigator) rests on it, each
// press towards it along the axis where it lies farther first, then Enter.
class FocusKeys {
public:
    FocusKeys() = delete;

    // Nothing once the button was pressed; otherwise why the keys could not reach it.
    static std::optional<std::string> press(Button& target);
};

}  // namespace engine
