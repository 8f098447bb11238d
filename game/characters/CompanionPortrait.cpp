/*
 * Builds a picture path from the saved skin once, at start, and swaps the sprite only if that file
 * is there. A failed check leaves the image untouched.
 */
#include "game/characters/CompanionPortrait.h"

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/ResourcePath.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"

#include "game/core/GameData.h"
#include "game/core/SaveSystem.h"

namespace game {

void CompanionPortrait::describe(engine::TypeBuilder<CompanionPortrait>& t) {
    ENGINE_FIELD(t, portraits);
    t.require<engine::Image>();
}

void CompanionPortrait::start() {
    const GameData record = SaveSystem::LoadGame().takeRecordOr(GameData::defaultRecord());
    const std::string portrait = portraits + "/" + record.companionSkin.value_or("");
    // The skin comes from the save file: a name that leaves the folder is never read.
    std::error_code error;
    // The path check comes first, so a rejected name never reaches the disk. Passing error makes a
    // failed file lookup count as false instead of throwing.
    if (!engine::ResourcePath::problem(portrait).empty() ||
        !std::filesystem::is_regular_file(engine::ResourcePath::file("images", portrait, ".png"),
                                          error)) {
        engine::Log::info("No portrait " + portrait + "; the switch button keeps its own");
        return;
    }
    getComponent<engine::Image>()->setSprite(portrait);
}

}  // namespace game
