#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

// What a player is told on arriving in a chapter: its name, in the player's language, for a few
// seconds, and then the chapter's control hints (keys of the "Menu" table: how to walk, switch,
// hop, turn the view) one after another. The time stands still while a window is open over the
// chapter, so the hints follow the intro. The in-game menu calls them up again; a chapter without
// hints of its own then shows the general ones.
class ChapterArrival : public engine::Behaviour {
    ENGINE_COMPONENT(ChapterArrival);

public:
    engine::Ref<engine::GameObject> title;  // a label, shown while the name is
    engine::Ref<engine::GameObject> hint;   // a label for the hints
    float titleSeconds = 3.0f;
    float hintSeconds = 5.0f;
    std::vector<std::string> hints;

    // The hints of a chapter that has none of its own, when they are called up.
    static const std::vector<std::string>& generalHints();
    // Shows the hints again from the first, once the window over the chapter is closed.
    void showControls();

protected:
    void start() override;
    void update() override;

private:
    void showHint(std::size_t index);

    float elapsed_ = 0.0f;
    std::size_t shownHint_ = 0;  // 1 + the index of the hint on screen, 0 before the first
};

}  // namespace game
