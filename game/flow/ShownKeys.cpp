/*
 * Turns a control hint or an action into the key text a player reads. A hint is mapped to action
 * names, each action is looked up in the current world's key table, and the key found becomes an
 * arrow, a translated word or the table's own name. No result is kept, so each call follows the
 * bindings and language of that moment.
 */
#include "game/flow/ShownKeys.h"

#include <optional>

#include "engine/localization/LocalizationService.h"
#include "engine/scene/World.h"

namespace game {

namespace {

// Space as the menu table names it in the current language; null before the tables are read.
const std::string* spaceInTheLanguage() {
    const engine::LocalizationService& service = engine::LocalizationService::instance();
    const engine::LocalizationTable* menu = service.table("Menu");
    return menu != nullptr ? menu->text("keys.name.Space", service.currentLanguage()) : nullptr;
}

}  // namespace

std::string ShownKeys::name(engine::Key key) {
    switch (key) {
        case engine::Key::Up:
            return "↑";
        case engine::Key::Down:
            return "↓";
        case engine::Key::Left:
            return "←";
        case engine::Key::Right:
            return "→";
        case engine::Key::Space:
            // With no menu text for Space, the break below leads to the key table's name, as for
            // other keys.
            if (const std::string* named = spaceInTheLanguage()) {
                return *named;
            }
            break;
        default:
            break;
    }
    return std::string(engine::KeyTable::nameOf(key));
}

std::string ShownKeys::of(std::string_view action) {
    // Without a world or a key table there is no key to find, so the result is "", the same as for
    // an unbound action.
    const engine::KeyTable* table =
        engine::World::exists() ? engine::World::current().system<engine::KeyTable>() : nullptr;
    const std::optional<engine::Key> key = table != nullptr ? table->keyFor(action) : std::nullopt;
    return key ? name(*key) : std::string();
}

std::string ShownKeys::forHint(std::string_view hint) {
    if (hint == "hint.move") {
        // Bound to the arrow keys this reads "↑ ← ↓ →".
        return of("Up") + " " + of("Left") + " " + of("Down") + " " + of("Right");
    }
    if (hint == "hint.switch") {
        return of("Switch");
    }
    if (hint == "hint.hop" || hint == "hint.hopButton") {
        return of("Jump");
    }
    return {};
}

}  // namespace game
