#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "game/core/GameData.h"

namespace game {

// What reading the save file gives: a record, no record (no file, or a stream whose root is not a
// GameData), or a read error with the byte offset where the stream stopped making sense.
class LoadResult {
public:
    enum class Status { Loaded, NoRecord, ReadError };

    static LoadResult loaded(GameData record);
    // A record built in place from the arguments of the GameData constructor, saving the moves.
    template <typename... Fields>
    static LoadResult loadedFrom(Fields&&... fields) {
        LoadResult result(Status::Loaded);
        result.record_.emplace(std::forward<Fields>(fields)...);
        return result;
    }
    static LoadResult noRecord();
    static LoadResult readError(std::size_t offset, std::string reason);

    Status status() const { return status_; }
    bool hasRecord() const { return status_ == Status::Loaded; }
    // Only when hasRecord().
    const GameData& record() const;
    GameData& record();
    GameData takeRecord();
    // The record when there is one, else fallback.
    GameData takeRecordOr(GameData fallback);

    std::size_t errorOffset() const { return errorOffset_; }
    const std::string& errorReason() const { return errorReason_; }
    // "read error at byte N: reason".
    std::string errorText() const;

private:
    explicit LoadResult(Status status) : status_(status) {}

    Status status_;
    std::optional<GameData> record_;
    std::size_t errorOffset_ = 0;
    std::string errorReason_;
};

}  // namespace game
