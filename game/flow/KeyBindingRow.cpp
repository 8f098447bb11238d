/*
 * Writes a binding's current key, or a waiting mark, on its label, reading the key afresh from
 * ShownKeys each time.
 */
#include "game/flow/KeyBindingRow.h"

#include "engine/reflect/TypeBuilder.h"

#include "game/flow/ShownKeys.h"

namespace game {

namespace {

// A field check: the text returned is the complaint, and an empty one means the action is
// accepted.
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
    if (keyLabel) {
        const std::string key = ShownKeys::of(action);
        // A dash stands for a binding with no key to show, so the button is not left blank.
        keyLabel->setText(key.empty() ? "-" : key);
    }
}

void KeyBindingRow::showWaiting() {
    if (keyLabel) {
        keyLabel->setText("…");
    }
}

}  // namespace game
