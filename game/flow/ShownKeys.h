#pragma once

#include <string>
#include <string_view>

#include "engine/ui/KeyTable.h"

namespace game {

// The keys as the interface names them to the player, following the player's own bindings: the
// arrow keys as arrows, Space in the current language, the others as the key table names them.
class ShownKeys {
public:
    static std::string name(engine::Key key);
    // The key the binding is on now (the player's or the table's); "" when it is on none.
    static std::string of(std::string_view action);
    // What a control hint's "{0}" shows: the four walking keys for "hint.move", the switch key
    // for "hint.switch", the hop key for "hint.hop" and "hint.hopButton"; "" for another hint.
    static std::string forHint(std::string_view hint);
};

}  // namespace game
