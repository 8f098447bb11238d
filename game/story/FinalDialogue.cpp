/*
 * Maps a language's display name, compared exactly with DialogManagement's five constants, to the
 * matching text. Any other name gives nullopt, so a caller must be ready to get no dialogue.
 */
#include "game/story/FinalDialogue.h"

#include "game/story/DialogManagement.h"

namespace game {

std::optional<std::string_view> FinalDialogue::inLanguage(std::string_view language) {
    if (language == DialogManagement::PORTUGUESE) {
        return PORTUGUESE;
    }
    if (language == DialogManagement::ENGLISH) {
        return ENGLISH;
    }
    if (language == DialogManagement::CHINESE) {
        return CHINESE;
    }
    if (language == DialogManagement::JAPANESE) {
        return JAPANESE;
    }
    if (language == DialogManagement::SPANISH) {
        return SPANISH;
    }
    return std::nullopt;
}

}  // namespace game
