/*
 * Builds the possible outcomes of a load and gives access to the record. Each factory fills only
 * the members that belong to its status, so record access is valid only after hasRecord().
 */
#include "game/core/LoadResult.h"

#include <cassert>
#include <utility>

namespace game {

LoadResult LoadResult::loaded(GameData record) {
    LoadResult result(Status::Loaded);
    result.record_ = std::move(record);
    return result;
}

LoadResult LoadResult::noRecord() {
    return LoadResult(Status::NoRecord);
}

LoadResult LoadResult::readError(std::size_t offset, std::string reason) {
    LoadResult result(Status::ReadError);
    result.errorOffset_ = offset;
    result.errorReason_ = std::move(reason);
    return result;
}

const GameData& LoadResult::record() const {
    assert(record_.has_value());
    return *record_;
}

GameData& LoadResult::record() {
    assert(record_.has_value());
    return *record_;
}

// Moves the contents out but leaves the status Loaded, so take the record once.
GameData LoadResult::takeRecord() {
    assert(record_.has_value());
    return std::move(*record_);
}

// A conditional expression does not move implicitly, hence the explicit std::move.
GameData LoadResult::takeRecordOr(GameData fallback) {
    return hasRecord() ? takeRecord() : std::move(fallback);
}

std::string LoadResult::errorText() const {
    return "read error at byte " + std::to_string(errorOffset_) + ": " + errorReason_;
}

}  // namespace game
