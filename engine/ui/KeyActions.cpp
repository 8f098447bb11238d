#include "engine/ui/KeyActions.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, Key>, 7> kKeyNames{{
    {"Enter", Key::Enter},
    {"Alt+Enter", Key::AltEnter},
    {"Escape", Key::Escape},
    {"Tab", Key::Tab},
    {"Q", Key::Q},
    {"Space", Key::Space},
    {"F11", Key::F11},
}};

bool callsMethod(Button& button, const std::string& method) {
    const auto& calls = button.onClick().persistentCalls();
    return std::any_of(calls.begin(), calls.end(), [&](const PersistentCall& call) {
        return call.method != nullptr && call.method->name == method;
    });
}

// Closes the option list that the pointer opened, if one is open.
bool closeOpenList() {
    PointerDispatch* pointer =
        World::exists() ? World::current().system<PointerDispatch>() : nullptr;
    return pointer != nullptr && pointer->closeOpenList();
}

}  // namespace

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

Button* KeyActions::target(KeyAction action) {
    if (!World::exists()) {
        return nullptr;
    }
    const ModalPanel* panel = ModalPanel::topmost();
    std::vector<Button*> buttons = World::current().findAllComponents<Button>(false);
    if (panel != nullptr) {
        std::erase_if(buttons, [&](const Button* button) { return !panel->holds(*button); });
    }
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
    return button != nullptr && button->click();
}

bool KeyActions::press(Key key) {
    switch (key) {
        case Key::F11:
        case Key::AltEnter:
            Input::requestFullscreenToggle();
            return true;
        case Key::Escape:
        case Key::Enter: {
            if (closeOpenList()) {
                return true;
            }
            // The topmost panel keeps the key from what lies behind it, even when it has no
            // button for it.
            if (const ModalPanel* panel = ModalPanel::topmost()) {
                Button* button =
                    key == Key::Escape ? panel->cancelButton() : panel->confirmButton();
                return button != nullptr && button->click();
            }
            return trigger(key == Key::Escape ? KeyAction::Menu : KeyAction::Confirm);
        }
        case Key::Tab:
        case Key::Q:
            return trigger(KeyAction::Switch);
        case Key::Space:
            return trigger(KeyAction::Jump);
    }
    return false;
}

std::optional<Key> KeyActions::keyNamed(std::string_view name) {
    for (const auto& [known, key] : kKeyNames) {
        if (known == name) {
            return key;
        }
    }
    return std::nullopt;
}

std::string KeyActions::knownKeyNames() {
    std::string names;
    for (const auto& [known, key] : kKeyNames) {
        names += (names.empty() ? "" : ", ") + std::string(known);
    }
    return names;
}

}  // namespace engine
