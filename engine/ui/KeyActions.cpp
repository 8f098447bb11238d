#include "engine/ui/KeyActions.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

namespace {

bool eventCalls(UiEvent& event, const std::string& method) {
    const auto& calls = event.persistentCalls();
    return std::any_of(calls.begin(), calls.end(), [&](const PersistentCall& call) {
        return call.method != nullptr && call.method->name == method;
    });
}

// A key reaches a button bound to the method for its click or for its finger going down.
bool callsMethod(Button& button, const std::string& method) {
    return eventCalls(button.onClick(), method) || eventCalls(button.onPressDown(), method);
}

Dropdown* openList() {
    PointerDispatch* pointer =
        World::exists() ? World::current().system<PointerDispatch>() : nullptr;
    return pointer != nullptr ? pointer->openDropdown() : nullptr;
}

// Closes the option list that the pointer opened, if one is open.
bool closeOpenList() {
    PointerDispatch* pointer =
        World::exists() ? World::current().system<PointerDispatch>() : nullptr;
    return pointer != nullptr && pointer->closeOpenList();
}

// Without a world or a table the result refers to a static empty list, which outlives the call.
const std::vector<std::string>& methodsFor(std::string_view action) {
    static const std::vector<std::string> none;
    const KeyTable* table = World::exists() ? World::current().system<KeyTable>() : nullptr;
    return table != nullptr ? table->methodsFor(action) : none;
}

KeyActions::Catcher& currentCatcher() {
    static KeyActions::Catcher instance;
    return instance;
}

std::optional<FocusDirection> directionOf(Key key) {
    switch (key) {
        case Key::Up:
            return FocusDirection::Up;
        case Key::Down:
            return FocusDirection::Down;
        case Key::Left:
            return FocusDirection::Left;
        case Key::Right:
            return FocusDirection::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

void KeyActions::catchNextKeys(Catcher catcher) {
    currentCatcher() = std::move(catcher);
}

void KeyActions::stopCatching() {
    currentCatcher() = nullptr;
}

bool KeyActions::catching() {
    return static_cast<bool>(currentCatcher());
}

Button* KeyActions::target(std::string_view action) {
    const std::vector<std::string>& methods = methodsFor(action);
    if (methods.empty()) {
        return nullptr;
    }
    const ModalPanel* panel = ModalPanel::topmost();
    std::vector<Button*> buttons = World::current().findAllComponents<Button>(false);
    if (panel != nullptr) {
        std::erase_if(buttons, [&](const Button* button) { return !panel->holds(*button); });
    }
    for (const std::string& method : methods) {
        for (Button* button : buttons) {
            if (button->acceptsInput() && callsMethod(*button, method)) {
                return button;
            }
        }
    }
    for (Button* button : buttons) {
        if (button->acceptsInput() && button->keyAction() == action) {
            return button;
        }
    }
    return nullptr;
}

bool KeyActions::trigger(std::string_view action) {
    Button* button = target(action);
    return button != nullptr && button->activate();
}

bool KeyActions::press(Key key) {
    if (InputObserver* observer = Input::observer()) {
        observer->key(KeyTable::nameOf(key));
    }
    if (catching()) {
        // A copy, as the catcher may set another one or stop.
        const Catcher caught = currentCatcher();
        caught(key);
        return true;
    }
    return act(key);
}

bool KeyActions::act(Key key) {
    if (key == Key::F11 || key == Key::AltEnter) {
        Input::requestFullscreenToggle();
        return true;
    }
    FocusNavigator* focus = World::exists() ? World::current().system<FocusNavigator>() : nullptr;
    const std::optional<FocusDirection> direction = directionOf(key);
    // An open option list takes up and down as the option above and below (shown chosen in the
    // list); Enter or Escape closes it.
    if (Dropdown* list = openList();
        list != nullptr && direction &&
        (*direction == FocusDirection::Up || *direction == FocusDirection::Down)) {
        list->setValue(list->value() + (*direction == FocusDirection::Down ? 1 : -1));
        return true;
    }
    // Where no menu or window takes an arrow key it does what the table binds it to, if anything.
    if (direction && focus != nullptr && focus->move(*direction)) {
        return true;
    }
    if (key == Key::Escape || key == Key::Enter) {
        if (closeOpenList()) {
            return true;
        }
        if (key == Key::Enter && focus != nullptr && focus->activate()) {
            return true;
        }
        // The topmost panel keeps the key from what lies behind it, even when it has no button
        // for it.
        if (const ModalPanel* panel = ModalPanel::topmost()) {
            Button* button = key == Key::Escape ? panel->cancelButton() : panel->confirmButton();
            return button != nullptr && button->click();
        }
    }
    const KeyTable* table = World::exists() ? World::current().system<KeyTable>() : nullptr;
    const std::string* action = table != nullptr ? table->actionFor(key) : nullptr;
    if (action != nullptr && trigger(*action)) {
        return true;
    }
    // Where a menu or window has the focus, the gamepad's A presses the focused button and B
    // goes back as Escape does; elsewhere they are left to what else they do.
    if (key == Key::PadA) {
        return focus != nullptr && focus->activate();
    }
    if (key == Key::PadB) {
        return focus != nullptr && focus->scope() != nullptr && act(Key::Escape);
    }
    return false;
}

}  // namespace engine
