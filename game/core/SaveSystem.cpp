#include "game/core/SaveSystem.h"

#include <cerrno>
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

std::string SaveSystem::savePath() {
    return engine::Platform::persistentDataPath() + "/gameData.by";
}

bool SaveSystem::SaveGame(StringList chapters, std::int64_t coins, NullableString companionSkin,
                          StringList skinsEnabled, bool firstTimeInGame, NullableString language) {
    const GameData record(std::move(chapters), coins, std::move(companionSkin),
                          std::move(skinsEnabled), firstTimeInGame, std::move(language));
    std::error_code error;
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
    if (!std::filesystem::exists(path, error)) {
        engine::Log::error("Save file not found in " + path);
        return LoadResult::noRecord();
    }
    return readRecord(path);
}

bool SaveSystem::writeRecord(const std::string& path, const GameData& record) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = GameDataCodec::encode(record);
    } catch (const std::length_error& error) {
        engine::Log::error("Could not save the game: " + std::string(error.what()) + "; " + path +
                           " is left as it was");
        return false;
    }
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
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file || file.gcount() != static_cast<std::streamsize>(bytes.size())) {
        return LoadResult::readError(0, "cannot read " + path + ": " + std::strerror(errno));
    }
    return GameDataCodec::decode(bytes);
}
