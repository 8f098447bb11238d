#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {

// How the interface names a chapter in the player's language: "Chapter 08" reads "Chapter 8",
// "Capítulo 8" or "第8章", through the "Menu" table's key "chapter." followed by the name's first
// word, whose text holds "{0}" for the number.
class ChapterName {
public:
    // Binds the label on the object to the chapter's localised name, added if it has no binding
    // yet; a name the table has no key for is shown as it is.
    static void show(engine::GameObject& label, const std::string& sceneName);
};

}  // namespace game
