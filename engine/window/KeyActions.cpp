/*
 * Maps an action to the on-screen button that performs it, by matching the method names bound to
 * each button's click. The search runs afresh on each trigger, so the result follows the buttons
 * that accept input at that moment.
 */
#include "engine/window/KeyActions.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace engine {

const std::vector<std::string>& KeyActions::methodsFor(KeyAction action) {
    // Closing comes before opening: with the in-game menu open both buttons may be live.
    static const std::vector<std::string> menu{"closeMenu", "openMenu"};
    static const std::vector<std::string> confirm{"CloseUI", "onClickStartGame"};
    static const std::vector<std::string> switchControl{"switchController"};
    static const std::vector<std::string> jump{"Fly"};
    switch (action) {
        case KeyAction::Menu:
            return menu;
        case KeyAction::Confirm:
            return confirm;
        case KeyAction::Switch:
            return switchControl;
        case KeyAction::Jump:
            return jump;
    }
    return menu;
}

namespace {

// Compares the method name alone, not the target's type, and looks only at calls bound in data;
// run-time listeners have no name to match.
bool callsMethod(Button& button, const std::string& method) {
    const auto& calls = button.onClick().persistentCalls();
    return std::any_of(calls.begin(), calls.end(), [&](const PersistentCall& call) {
        return call.method != nullptr && call.method->name == method;
    });
}

}  // namespace

Button* KeyActions::target(KeyAction action) {
    if (!World::exists()) {
        return nullptr;
    }
    const std::vector<Button*> buttons = World::current().findAllComponents<Button>(false);
    // Method order outranks button order: for Menu, a usable closeMenu button wins even if an
    // openMenu button comes earlier in the list.
    for (const std::string& method : methodsFor(action)) {
        for (Button* button : buttons) {
            if (button->acceptsInput() && callsMethod(*button, method)) {
                return button;
            }
        }
    }
    return nullptr;
}

bool KeyActions::trigger(KeyAction action) {
    Button* button = target(action);
    // Without a target nothing is clicked; otherwise the result is what click() reports.
    return button != nullptr && button->click();
}

}  // namespace engine
