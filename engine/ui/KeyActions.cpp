#include "engine/ui/KeyActions.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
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

// A button that acts when the finger goes down is pressed by the key; any other is clicked.
bool callsMethod(Button& button, const std::string& method) {
    return eventCalls(button.onClick(), method) || eventCalls(button.onPressDown(), method);
}

bool actOn(Button& button) {
    for (const PersistentCall& call : button.onPressDown().persistentCalls()) {
        if (call.method != nullptr) {
            return button.press();
        }
    }
    return button.click();
}

// Closes the option list that the pointer opened, if one is open.
bool closeOpenList() {
    PointerDispatch* pointer =
        World::exists() ? World::current().system<PointerDispatch>() : nullptr;
    return pointer != nullptr && pointer->closeOpenList();
}

const std::vector<std::string>& methodsFor(std::string_view action) {
    static const std::vector<std::string> none;
    const KeyTable* table = World::exists() ? World::current().system<KeyTable>() : nullptr;
    return table != nullptr ? table->methodsFor(action) : none;
}

KeyActions::Catcher& currentCatcher() {
    static KeyActions::Catcher instance;
    return instance;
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
    return nullptr;
}

bool KeyActions::trigger(std::string_view action) {
    Button* button = target(action);
    return button != nullptr && actOn(*button);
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
    if (key == Key::F11 || key == Key::AltEnter) {
        Input::requestFullscreenToggle();
        return true;
    }
    if (key == Key::Escape || key == Key::Enter) {
        if (closeOpenList()) {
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
    return action != nullptr && trigger(*action);
}

}  // namespace engine
