/*
 * Binds the hint's text again to its own table and key whenever it is enabled, with the current
 * key as the argument, so a binding moved meanwhile shows the next time.
 */
#include "game/flow/KeyHint.h"

#include <string>

#include "engine/localization/LocalizedText.h"
#include "engine/reflect/TypeBuilder.h"

#include "game/flow/ShownKeys.h"

namespace game {

void KeyHint::describe(engine::TypeBuilder<KeyHint>& t) {
    t.require<engine::LocalizedText>();
}

void KeyHint::onEnable() {
    engine::LocalizedText* text = getComponent<engine::LocalizedText>();
    if (text != nullptr) {
        const std::string key = text->key();
        text->bind(text->table(), key, ShownKeys::forHint(key));
    }
}

}  // namespace game
