#include "game/flow/KeyBindingRow.h"

#include <optional>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/KeyTable.h"

#include "game/flow/KeyBindingsWindow.h"

namespace game {

namespace {

std::string namedAction(const std::string& action) {
    return action.empty() ? "names no binding" : "";
}

}  // namespace

void KeyBindingRow::describe(engine::TypeBuilder<KeyBindingRow>& t) {
    ENGINE_FIELD(t, action, namedAction).required();
    ENGINE_FIELD(t, keyLabel).required();
}

void KeyBindingRow::onEnable() {
    showKey();
}

void KeyBindingRow::showKey() {
    const engine::KeyTable* table = engine::World::current().system<engine::KeyTable>();
    const std::optional<engine::Key> key = table != nullptr ? table->keyFor(action) : std::nullopt;
    if (keyLabel) {
        keyLabel->setText(key ? KeyBindingsWindow::shownName(*key) : "-");
    }
}

void KeyBindingRow::showWaiting() {
    if (keyLabel) {
        keyLabel->setText("…");
    }
}

}  // namespace game
