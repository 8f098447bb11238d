#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // A missing file logs "Save file not found in <path>" and gives no record. A file that does
    // not match the checksum of the game's last write is kept aside and the backup restored in
    // its place, when the backup is intact.
    static LoadResult LoadGame();

    // Why a save could not be written. A save that failed so stays in memory: until a later save
    // of the same data folder succeeds, LoadGame gives it rather than the older file, so the next
    // save point writes it again and nothing of it is lost while the game runs. The player is told
    // once per kind (SaveFailureNotice) until a save succeeds again.
    enum class Failure { DiskFull, NotWritable, Other };
    static std::optional<Failure> unsavedFailure();

    // The persistent data folder followed by "/gameData.by".
    static std::string savePath();

    // Moves the save file aside before something is written over it, to "gameData.by.SUFFIX",
    // later ones to ".SUFFIX.1", ".SUFFIX.2", ... and keeps the oldest and the newest of them (see
    // engine::FileSystem::keepAside), logging each one removed. Gives the new name, or nullopt
    // with the reason in whyNot when the file could not be moved.
    static std::optional<std::string> keepAside(const std::string& suffix, std::string& whyNot);
    // The files beside the save that guard it: its checksums and its backup.
    static std::vector<std::string> guardFileNames();

    // The file halves of SaveGame and LoadGame for any path (the savefile tool uses them). The
    // reading ignores the checksums; the writing keeps them up to date only where a check file
    // is beside the file already. A missing file is no record, without a log line.
    static bool writeRecord(const std::string& path, const GameData& record);
    static LoadResult readRecord(const std::string& path);
};

}  // namespace game
