/*
 * Moves a game record between memory and one file on disk. Saving goes from SaveGame, which makes
 * sure the data folder exists, to writeRecord, which encodes the whole record before it touches
 * the file. Loading goes from LoadGame to readRecord, which checks existence and size before it
 * hands the bytes to GameDataCodec. keepAside stands apart: to preserve a file that would not
 * load, it has to run before the next save, which replaces whatever is at the same path.
 */
#include "game/core/SaveSystem.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

#include "game/core/GameDataCodec.h"

namespace game {

namespace {

// A save file kept aside: its number (0 for the first, unnumbered one) and its path.
struct KeptCopy {
    std::uint64_t number;
    std::filesystem::path path;
};

// The copies named after keptName in its folder, newest first.
std::vector<KeptCopy> keptCopies(const std::filesystem::path& keptName) {
    std::vector<KeptCopy> copies;
    // The dot belongs to the prefix, so "gameData.by.unreadable.3" matches while
    // "gameData.by.unreadable3" does not.
    const std::string prefix = keptName.filename().string() + ".";
    std::error_code error;
    // A folder that cannot be opened gives an empty range through the error code, and so an empty
    // list.
    for (const auto& entry : std::filesystem::directory_iterator(keptName.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name == keptName.filename().string()) {
            copies.push_back({0, entry.path()});
            continue;
        }
        if (!name.starts_with(prefix) || name.size() == prefix.size()) {
            continue;
        }
        std::uint64_t number = 0;
        const char* digits = name.data() + prefix.size();
        // The whole rest of the name must be digits: "12" gives 12, but "12.bak" stops at the dot
        // and is left out. A value too large for 64 bits reports a fault. 0 is refused below
        // because it stands for the unnumbered copy.
        const auto [end, fault] = std::from_chars(digits, name.data() + name.size(), number);
        // Numbers past 2^32 are none the game gave, and could not be counted on from.
        if (fault == std::errc() && end == name.data() + name.size() && number > 0 &&
            number < (std::uint64_t{1} << 32)) {
            copies.push_back({number, entry.path()});
        }
    }
    // keepAside relies on this order: it takes the highest number from the front and removes from
    // the back.
    std::sort(copies.begin(), copies.end(),
              [](const KeptCopy& a, const KeptCopy& b) { return a.number > b.number; });
    return copies;
}

}  // namespace

std::string SaveSystem::savePath() {
    return engine::Platform::persistentDataPath() + "/gameData.by";
}

std::optional<std::string> SaveSystem::keepAside(std::string& whyNot) {
    const std::string path = savePath();
    const std::string keptName = path + ".unreadable";
    // Listed before the rename, so the file about to be moved is not among them.
    std::vector<KeptCopy> copies = keptCopies(keptName);
    // With no copies the plain name is used. With copies 2, 1 and 0 the next is 3, even if a lower
    // number has become free.
    const std::uint64_t number = copies.empty() ? 0 : copies.front().number + 1;
    const std::string kept = number == 0 ? keptName : keptName + "." + std::to_string(number);
    std::error_code error;
    std::filesystem::rename(path, kept, error);
    // Returning here leaves the older copies alone: none is given up unless a new one has taken
    // its place.
    if (error) {
        whyNot = error.message();
        return std::nullopt;
    }
    // The copy just made is the newest; the oldest beyond the allowance go.
    for (std::size_t i = kKeptCopies - 1; i < copies.size(); ++i) {
        // With three allowed the loop starts at index 2, leaving room for the new copy: if 3, 2
        // and 1 were there and 4 was just made, 1 goes. A removal that fails is passed over, and
        // the new name is still returned.
        if (std::filesystem::remove(copies[i].path, error)) {
            engine::Log::info("Removed the oldest kept save file " + copies[i].path.string() +
                              " (the " + std::to_string(kKeptCopies) + " newest are kept)");
        }
    }
    return kept;
}

bool SaveSystem::SaveGame(StringList chapters, std::int64_t coins, NullableString companionSkin,
                          StringList skinsEnabled, bool firstTimeInGame, NullableString language) {
    return SaveGame(GameData(std::move(chapters), coins, std::move(companionSkin),
                             std::move(skinsEnabled), firstTimeInGame, std::move(language)));
}

bool SaveSystem::SaveGame(const GameData& record) {
    std::error_code error;
    // The call also returns false when the folder already exists, so the error code is what tells
    // a failure.
    std::filesystem::create_directories(engine::Platform::persistentDataPath(), error);
    if (error) {
        engine::Log::error("Could not save the game: cannot create the data folder " +
                           engine::Platform::persistentDataPath() + ": " + error.message());
        return false;
    }
    return writeRecord(savePath(), record);
}

LoadResult SaveSystem::LoadGame() {
    const std::string path = savePath();
    std::error_code error;
    // This check exists for the log line; readRecord repeats it silently. A check that itself
    // fails counts as a missing file.
    if (!std::filesystem::exists(path, error)) {
        engine::Log::error("Save file not found in " + path);
        return LoadResult::noRecord();
    }
    return readRecord(path);
}

bool SaveSystem::writeRecord(const std::string& path, const GameData& record) {
    std::vector<std::uint8_t> bytes;
    try {
        // Encoding finishes in memory first, so a record that is too long to encode never reaches
        // the file.
        bytes = GameDataCodec::encode(record);
    } catch (const std::length_error& error) {
        engine::Log::error("Could not save the game: " + std::string(error.what()) + "; " + path +
                           " is left as it was");
        return false;
    }
    // The result is the error text, so an empty optional means success.
    const std::optional<std::string> error = engine::FileSystem::writeAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (error) {
        engine::Log::error("Could not save the game: " + *error);
        return false;
    }
    return true;
}

LoadResult SaveSystem::readRecord(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return LoadResult::noRecord();
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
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
    // The buffer has the size measured above. If the file has shrunk since, the read comes up
    // short and is reported below; an empty file passes and goes to the decoder as zero bytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file || file.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return LoadResult::readError(0, "cannot read " + path + ": " + std::strerror(errno));
    }
    return GameDataCodec::decode(bytes);
}

}  // namespace game
