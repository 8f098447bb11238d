/*
 * Searches the language table from front to back; the result points into that static table, so
 * callers must check it for null and must not free it.
 */
#include "game/core/Constants.h"

#include <algorithm>

namespace game {

const Language* Constants::languageNamed(std::string_view text) {
    for (const Language& language : LANGUAGES) {
        if (std::find(language.names.begin(), language.names.end(), text) != language.names.end()) {
            return &language;
        }
    }
    return nullptr;
}

const Language* Constants::languageWithCode(std::string_view code) {
    for (const Language& language : LANGUAGES) {
        if (language.code == code) {
            return &language;
        }
    }
    return nullptr;
}

}  // namespace game
