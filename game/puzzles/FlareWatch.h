#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/ScriptAction.h"

namespace game {

// What a player watching a row of lamps remembers: which lamp flared, in order. A lamp is a
// scene object whose particle effects (on it or below it) burst when it flares; each lamp is
// paired with the button that answers it. The watch only looks at the effects' particle births,
// which anyone looking at the screen sees, never at the game's own record of the sequence.
class FlareWatch : public engine::ScriptMemory {
public:
    using LampAndButton = std::pair<std::string, std::string>;

    // Starts watching these lamps, forgetting earlier ones and any flare not yet answered.
    void watch(std::vector<LampAndButton> lamps);
    // Looks at the lamps once: a lamp whose effects gave birth to particles since the last look
    // has flared.
    void look();
    void beforeFrame() override { look(); }
    // Clicks, in flare order, the buttons of the flares seen since the last answer (by keys: moves
    // the focus onto each with the arrow keys and presses Enter); returns what went wrong, if
    // anything.
    std::optional<std::string> answer(bool byKeys = false);

    bool watching() const { return !lamps_.empty(); }

private:
    struct Lamp {
        std::string object;
        std::string button;
        std::optional<std::uint64_t> births;  // at the last look; none while out of sight
    };
    std::vector<Lamp> lamps_;
    std::vector<std::string> unanswered_;  // buttons of the flares seen, in order
};

}  // namespace game
