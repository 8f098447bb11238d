/*
 * Builds the save record: the constructor moves its by-value arguments into the fields, and the
 * default record selects a companion skin that its own list of enabled skins contains.
 */
#include "game/core/GameData.h"

#include <utility>

namespace game {

GameData::GameData(StringList newChapters, std::int64_t newCoins, NullableString newCompanionSkin,
                   StringList newSkinsEnabled, bool newFirstTimeInGame, NullableString newLanguage)
    : chapters(std::move(newChapters)),
      coins(newCoins),
      companionSkin(std::move(newCompanionSkin)),
      skinsEnabled(std::move(newSkinsEnabled)),
      firstTimeInGame(newFirstTimeInGame),
      language(std::move(newLanguage)) {}

GameData GameData::defaultRecord() {
    return GameData({"Tutorial 01"}, 0, "skin01", {"skin01"}, true, "en");
}

}  // namespace game
