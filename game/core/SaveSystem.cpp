/*
 * Saves and loads the game record, joining the codec, the checksum guard and an in-memory copy of
 * a save that failed. Saving encodes the record and hands the bytes to SaveGuard; if the folder or
 * the write fails, the record is kept in unsaved() and the player is told. Loading prefers that
 * kept record, then reads the file, checks it and falls back to the backup when the checksum does
 * not match. A later successful save to the same path clears the kept record. writeRecord and
 * readRecord work on a given path and leave that shared state alone.
 */
#include "game/core/SaveSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

#include "game/core/GameDataCodec.h"
#include "game/core/SaveFailureNotice.h"
#include "game/core/SaveGuard.h"

namespace game {

namespace {

// A save that could not be written, kept for the save file it was meant for.
struct Unsaved {
    // Compared with the current savePath() before the record is used, so after a change of data
    // folder it is neither loaded nor reported for the new one.
    std::string path;
    GameData record;
    SaveSystem::Failure kind;
    std::vector<SaveSystem::Failure> told;  // the kinds the player was shown
};

// The one kept save, shared by the functions here through this reference; empty while no failed
// save is waiting.
std::optional<Unsaved>& unsaved() {
    static std::optional<Unsaved> state;
    return state;
}

// Expects errno values, from the folder creation or from a WriteFault. EDQUOT and EFBIG count as a
// full disk because there, too, the data does not fit.
SaveSystem::Failure failureKind(int code) {
    switch (code) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return SaveSystem::Failure::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return SaveSystem::Failure::NotWritable;
        default:
            return SaveSystem::Failure::Other;
    }
}

// Keeps the record that could not be written and tells the player, once per kind of failure.
void keepUnsaved(const std::string& path, const GameData& record, int code) {
    const SaveSystem::Failure kind = failureKind(code);
    std::optional<Unsaved>& state = unsaved();
    // A failure for another path starts afresh with an empty told list. For the same path just the
    // record and kind are replaced, so told survives: two ENOSPC failures in a row show one
    // notice, and an EACCES after them shows a second.
    if (!state || state->path != path) {
        state = Unsaved{path, record, kind, {}};
    } else {
        state->record = record;
        state->kind = kind;
    }
    if (std::find(state->told.begin(), state->told.end(), kind) == state->told.end()) {
        state->told.push_back(kind);
        SaveFailureNotice::report();
    }
}

// The encoded record, or nullopt (logged) when the reader would refuse it.
std::optional<std::vector<std::uint8_t>> encodeForSaving(const GameData& record,
                                                         const std::string& path) {
    // Just length_error is turned into a result; other exceptions pass on to the caller.
    try {
        return GameDataCodec::encode(record);
    } catch (const std::length_error& error) {
        engine::Log::error("Could not save the game: " + std::string(error.what()) + "; " + path +
                           " is left as it was");
        return std::nullopt;
    }
}

// Both this and asBytes give a view without copying, so the buffer passed in must outlive the
// result.
std::string_view asText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The whole file, or a read error when it cannot be read or is larger than a save may be.
std::variant<std::string, LoadResult> readSaveBytes(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A missing file is an error here, which is why the callers test for existence first and
    // report it as no record.
    if (error) {
        return LoadResult::readError(0, "cannot read " + path + ": " + error.message());
    }
    // Not read into memory at all: the reader would refuse it anyway.
    if (size > GameDataCodec::kMaxFileBytes) {
        return LoadResult::readError(
            0, path + " is " + std::to_string(size) + " bytes, more than the " +
                   std::to_string(GameDataCodec::kMaxFileBytes) + " a save file may have");
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // read() sets the fail state when fewer bytes arrive than asked for, so a file that could not
    // be opened or has shrunk since its size was taken gives a read error. An empty file passes
    // and is left to the decoder.
    if (!file || file.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return LoadResult::readError(0, "cannot read " + path + ": " + std::strerror(errno));
    }
    return bytes;
}

// A save file that does not match its checksum is moved aside and the intact backup written in
// its place; gives the backup's record, or nullopt when there is no backup to restore.
std::optional<LoadResult> restoreBackup(const SaveGuard& guard, const std::string& path) {
    const std::optional<std::string> backup = guard.intactBackup();
    if (!backup) {
        return std::nullopt;
    }
    LoadResult restored = GameDataCodec::decode(asBytes(*backup));
    // The backup is decoded before any file is moved: if it holds no record, the damaged save
    // stays where it is and the caller reads that instead.
    if (!restored.hasRecord()) {
        return std::nullopt;
    }
    std::string whyNot;
    // keepAside moves the file at savePath(), not the one at path, so the two must be the same, as
    // they are when LoadGame calls this.
    const std::optional<std::string> kept = SaveSystem::keepAside("damaged", whyNot);
    if (!kept) {
        engine::Log::error("The save file " + path +
                           " does not match the checksum of its last write and could not be kept "
                           "aside (" +
                           whyNot + "); the game goes on with its backup " + guard.backupPath());
        // The damaged file stays in place here. The next save overwrites it without making it the
        // backup, because write() does not rotate a file that fails its check.
        return restored;
    }
    // The save has just been moved away, so write() finds no current file and rotates nothing: the
    // backup file and its recorded checksum stay, and the save gets the same bytes.
    if (const std::optional<engine::FileSystem::WriteFault> failure = guard.write(*backup)) {
        // Put the only copy of the damaged file back rather than leave no save at all.
        std::error_code ignored;
        // An error of the rename is ignored, since the decoded backup is returned either way.
        std::filesystem::rename(*kept, path, ignored);
        engine::Log::error("The save file " + path +
                           " does not match the checksum of its last write and its backup could "
                           "not be written in its place (" +
                           failure->message + "); the game goes on with the backup " +
                           guard.backupPath());
        return restored;
    }
    engine::Log::warning("The save file " + path +
                         " does not match the checksum of its last write: kept it as " + *kept +
                         " and restored the backup " + guard.backupPath());
    return restored;
}

}  // namespace

std::string SaveSystem::savePath() {
    return engine::Platform::persistentDataPath() + "/gameData.by";
}

std::optional<std::string> SaveSystem::keepAside(const std::string& suffix, std::string& whyNot) {
    const std::optional<engine::FileSystem::KeptAside> kept =
        engine::FileSystem::keepAside(savePath(), suffix, whyNot);
    if (!kept) {
        return std::nullopt;
    }
    // Copies dropped to stay within the limit are logged here, as a player may look for them
    // later.
    for (const std::string& removed : kept->removed) {
        engine::Log::info("Removed the kept save file " + removed + " (the oldest and the newest " +
                          std::to_string(engine::FileSystem::kKeptCopies - 1) + " are kept)");
    }
    return kept->path;
}

std::vector<std::string> SaveSystem::guardFileNames() {
    // Built from SaveGuard's own paths so that the names follow its suffixes: "gameData.by.check"
    // and "gameData.by.backup", without the folder.
    const SaveGuard guard(savePath());
    return {std::filesystem::path(guard.checkPath()).filename().string(),
            std::filesystem::path(guard.backupPath()).filename().string()};
}

bool SaveSystem::SaveGame(StringList chapters, std::int64_t coins, NullableString companionSkin,
                          StringList skinsEnabled, bool firstTimeInGame, NullableString language) {
    return SaveGame(GameData(std::move(chapters), coins, std::move(companionSkin),
                             std::move(skinsEnabled), firstTimeInGame, std::move(language)));
}

bool SaveSystem::SaveGame(const GameData& record) {
    const std::string path = savePath();
    std::error_code error;
    // No error when the folder already exists, so this can run before each save.
    std::filesystem::create_directories(engine::Platform::persistentDataPath(), error);
    if (error) {
        engine::Log::error("Could not save the game: cannot create the data folder " +
                           engine::Platform::persistentDataPath() + ": " + error.message());
        keepUnsaved(path, record, error.value());
        return false;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = encodeForSaving(record, path);
    // A record that cannot be encoded is not kept as unsaved: trying it again would fail the same
    // way. A record kept from an earlier failure stays.
    if (!bytes) {
        return false;
    }
    if (const auto failure = SaveGuard(path).write(asText(*bytes))) {
        engine::Log::error("Could not save the game: " + failure->message);
        keepUnsaved(path, record, failure->code);
        return false;
    }
    // Drops the kept record now that a newer one is on disk; otherwise LoadGame would go on giving
    // the old one. The told list goes with it, so a new failure is shown again.
    if (unsaved() && unsaved()->path == path) {
        engine::Log::info("The game is saved again");
        unsaved().reset();
    }
    return true;
}

std::optional<SaveSystem::Failure> SaveSystem::unsavedFailure() {
    const std::optional<Unsaved>& state = unsaved();
    if (!state || state->path != savePath()) {
        return std::nullopt;
    }
    return state->kind;
}

LoadResult SaveSystem::LoadGame() {
    const std::string path = savePath();
    // Comes before any look at the disk, so a failed first save can be loaded even though no file
    // exists.
    if (unsaved() && unsaved()->path == path) {
        return LoadResult::loaded(unsaved()->record);
    }
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as not
    // found.
    if (!std::filesystem::exists(path, error)) {
        engine::Log::error("Save file not found in " + path);
        return LoadResult::noRecord();
    }
    std::variant<std::string, LoadResult> bytes = readSaveBytes(path);
    if (LoadResult* failed = std::get_if<LoadResult>(&bytes)) {
        return std::move(*failed);
    }
    // A reference into the variant, which must stay alive and unchanged until the decoding at the
    // end.
    const std::string& saved = std::get<std::string>(bytes);
    const SaveGuard guard(path);
    // Intact and Unchecked go straight to the decoder. Damaged goes there too when restoreBackup
    // has nothing to give, since the file may still be readable.
    if (guard.verify(saved) == SaveGuard::Verdict::Damaged) {
        if (std::optional<LoadResult> restored = restoreBackup(guard, path)) {
            return std::move(*restored);
        }
        engine::Log::error("The save file " + path +
                           " does not match the checksum of its last write, and there is no "
                           "intact backup; it is read as it is");
    }
    return GameDataCodec::decode(asBytes(saved));
}

bool SaveSystem::writeRecord(const std::string& path, const GameData& record) {
    const std::optional<std::vector<std::uint8_t>> bytes = encodeForSaving(record, path);
    if (!bytes) {
        return false;
    }
    // Where the game keeps checksums beside the file, they follow, or the game would take the
    // new record for a damaged one.
    const SaveGuard guard(path);
    // With a check file present this also rotates the backup, as a save in the game does. Without
    // one, neither a check file nor a backup is created. The folder must exist, and a failure is
    // logged but not kept for a later try.
    const std::optional<engine::FileSystem::WriteFault> failure =
        engine::FileSystem::exists(guard.checkPath())
            ? guard.write(asText(*bytes))
            : engine::FileSystem::writeAtomicallyOrFault(path, asText(*bytes));
    if (failure) {
        engine::Log::error("Could not save the game: " + failure->message);
        return false;
    }
    return true;
}

LoadResult SaveSystem::readRecord(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return LoadResult::noRecord();
    }
    std::variant<std::string, LoadResult> bytes = readSaveBytes(path);
    if (LoadResult* failed = std::get_if<LoadResult>(&bytes)) {
        return std::move(*failed);
    }
    // No checksum is compared, so a file changed outside the game is decoded as it stands.
    return GameDataCodec::decode(asBytes(std::get<std::string>(bytes)));
}

}  // namespace game
