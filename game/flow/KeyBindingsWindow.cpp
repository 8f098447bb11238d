/*
 * Moves a binding to the next key pressed: OnClickRebind marks a row as waiting, caught receives
 * the key, asks the KeyTable for the move and reports the outcome. waitingFor_ is the state they
 * share, and it is set just while a key is awaited. stopWaiting ends that state from several
 * places and does nothing when no row waits. The rows are looked up among the children at each
 * use, not kept.
 */
#include "game/flow/KeyBindingsWindow.h"

#include <vector>

#include "engine/localization/LocalizationService.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/KeyActions.h"

#include "game/flow/KeyBindingRow.h"
#include "game/flow/ShownKeys.h"

namespace game {

void KeyBindingsWindow::describe(engine::TypeBuilder<KeyBindingsWindow>& t) {
    ENGINE_FIELD(t, statusLabel);
    ENGINE_METHOD(t, Open);
    ENGINE_METHOD(t, Close);
    ENGINE_METHOD(t, OnClickRebind);
    ENGINE_METHOD(t, OnClickReset);
}

void KeyBindingsWindow::Open() {
    gameObject()->setActive(true);
}

void KeyBindingsWindow::Close() {
    stopWaiting();
    gameObject()->setActive(false);
}

void KeyBindingsWindow::onEnable() {
    showEveryKey();
    showStatus({});
}

// Needed for a window switched off without Close: the callback handed to catchNextKeys holds this
// window's pointer and must not stay registered.
void KeyBindingsWindow::onDisable() {
    stopWaiting();
}

// An earlier wait ends first, which gives that row its key back in place of the waiting mark. An
// action with no row, or one the table does not let move, then leaves the window idle.
void KeyBindingsWindow::OnClickRebind(const std::string& action) {
    stopWaiting();
    KeyBindingRow* row = rowFor(action);
    const engine::KeyTable* table = engine::World::current().system<engine::KeyTable>();
    if (row == nullptr || table == nullptr || !table->isRebindable(action)) {
        return;
    }
    waitingFor_ = action;
    row->showWaiting();
    showStatus(text("keys.prompt", actionName(action)));
    engine::KeyActions::catchNextKeys([this](engine::Key key) { caught(key); });
}

void KeyBindingsWindow::OnClickReset() {
    stopWaiting();
    if (auto* table = engine::World::current().system<engine::KeyTable>()) {
        table->resetToTable();
    }
    showEveryKey();
    showStatus(text("keys.resetDone"));
}

void KeyBindingsWindow::caught(engine::Key key) {
    // Copied before stopWaiting, which clears waitingFor_; without the copy rebind would get an
    // empty action.
    const std::string action = waitingFor_;
    stopWaiting();
    auto* table = engine::World::current().system<engine::KeyTable>();
    // Escape is taken as cancel before it can reach rebind. The rows already show their keys
    // again, through stopWaiting.
    if (key == engine::Key::Escape || table == nullptr) {
        showStatus({});
        return;
    }
    using Outcome = engine::KeyTable::Rebinding::Outcome;
    const engine::KeyTable::Rebinding done = table->rebind(action, key);
    const std::string keyName = ShownKeys::name(key);
    // The order of the arguments differs by outcome: for a bound or swapped key {0} is the action
    // and {1} the key, for a taken one it is the reverse.
    switch (done.outcome) {
        case Outcome::Bound:
        case Outcome::Unchanged:
            showStatus(text("keys.bound", actionName(action), keyName));
            break;
        case Outcome::Swapped:
            showStatus(text("keys.swapped", actionName(done.other), keyName));
            break;
        case Outcome::Taken:
            showStatus(text("keys.taken", keyName, actionName(done.other)));
            break;
        case Outcome::Fixed:
        case Outcome::NotRebindable:
            showStatus(text("keys.fixed", keyName));
            break;
    }
    // All rows are redrawn, since a swap changes the other binding's row as well.
    showEveryKey();
}

void KeyBindingsWindow::stopWaiting() {
    if (waitingFor_.empty()) {
        return;
    }
    waitingFor_.clear();
    engine::KeyActions::stopCatching();
    showEveryKey();
}

std::string KeyBindingsWindow::text(std::string_view key, std::string_view first,
                                    std::string_view second) {
    const std::string* found = engine::LocalizationService::instance().lookup(kTable, key);
    // A key the table lacks is shown as itself, so a missing text is visible in the window.
    std::string filled = found != nullptr ? *found : std::string(key);
    for (const auto& [mark, value] :
         {std::pair{std::string_view("{0}"), first}, std::pair{std::string_view("{1}"), second}}) {
        // Fills the first occurrence of each mark only. "{0}: {1}" with "Jump" and "K" reads
        // "Jump: K"; an argument left out empties its mark.
        if (const std::size_t at = filled.find(mark); at != std::string::npos) {
            filled.replace(at, mark.size(), value);
        }
    }
    return filled;
}

std::string KeyBindingsWindow::actionName(std::string_view action) {
    return text("keys.action." + std::string(action));
}

void KeyBindingsWindow::showStatus(std::string status) {
    if (statusLabel) {
        statusLabel->setText(std::move(status));
    }
}

void KeyBindingsWindow::showEveryKey() {
    for (KeyBindingRow* row : gameObject()->getComponentsInChildren<KeyBindingRow>(true)) {
        row->showKey();
    }
}

KeyBindingRow* KeyBindingsWindow::rowFor(std::string_view action) const {
    for (KeyBindingRow* row : gameObject()->getComponentsInChildren<KeyBindingRow>(true)) {
        if (row->action == action) {
            return row;
        }
    }
    return nullptr;
}

}  // namespace game
