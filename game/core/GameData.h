#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A string of the save record that may be null.
using NullableString = std::optional<std::string>;
// A list of the save record; its entries may be null too.
using StringList = std::vector<NullableString>;

// All progress of the game: the one record the save file holds. Fields are in the order of the
// file and of the constructor.
class GameData {
public:
    GameData(StringList chapters, std::int64_t coins, NullableString companionSkin,
             StringList skinsEnabled, bool firstTimeInGame, NullableString language);

    // The record the main menu writes when none can be loaded.
    static GameData defaultRecord();

    bool operator==(const GameData&) const = default;

    StringList chapters;
    std::int64_t coins;
    NullableString companionSkin;
    StringList skinsEnabled;
    bool firstTimeInGame;
    NullableString language;
};

}  // namespace game
