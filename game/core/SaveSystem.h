#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/GameData.h"
#include "game/core/LoadResult.h"

namespace game {

// Reads and writes the save file, "gameData.by" in the persistent data folder. No state: every
// caller loads the file itself and writes the whole record back.
class SaveSystem {
public:
    SaveSystem() = delete;

    // Writes a fresh record over the save file, creating the data folder if needed. The old file
    // stays intact until the new one is complete on disk; a failure is logged and gives false.
    static bool SaveGame(StringList chapters, std::int64_t coins, NullableString companionSkin,
                         StringList skinsEnabled, bool firstTimeInGame, NullableString language);
    // The same for a whole record, as loaded and changed by a caller.
    static bool SaveGame(const GameData& record);
    // A missing file logs "Save file not found in <path>" and gives no record.
    static LoadResult LoadGame();

    // The persistent data folder followed by "/gameData.by".
    static std::string savePath();

    // How many save files that could not be loaded are kept beside the save at most.
    static constexpr std::size_t kKeptCopies = 3;
    static_assert(kKeptCopies > 0);
    // Moves the save file aside before something is written over it: to "gameData.by.unreadable",
    // later ones to ".unreadable.1", ".unreadable.2", ... (one past the newest, so the numbers
    // tell the order), then removes all but the kKeptCopies newest, logging each. Gives the new
    // name, or nullopt with the reason in whyNot when the file could not be moved.
    static std::optional<std::string> keepAside(std::string& whyNot);

    // The file halves of SaveGame and LoadGame for any path (the savefile tool uses them). A
    // missing file is no record, without a log line.
    static bool writeRecord(const std::string& path, const GameData& record);
    static LoadResult readRecord(const std::string& path);
};

}  // namespace game
