#include "game/core/save/IdTable.h"

#include <algorithm>

namespace nrbf {

void IdTable::setDenseLimit(std::size_t limit) {
    denseLimit_ = limit;
    // The ids of a save file fit at once; the table grows further only as ids come.
    dense_.assign(std::min<std::size_t>(limit + 1, 32), kAbsent);
}

bool IdTable::insert(std::int32_t id, std::uint32_t position) {
    if (!isDense(id)) {
        return sparse_.emplace(id, position).second;
    }
    const auto slot = static_cast<std::size_t>(id);
    if (slot >= dense_.size()) {
        dense_.resize(slot + 1, kAbsent);
    }
    if (dense_[slot] != kAbsent) {
        return false;
    }
    dense_[slot] = position;
    return true;
}

std::uint32_t IdTable::findSparse(std::int32_t id) const {
    const auto it = sparse_.find(id);
    return it == sparse_.end() ? kAbsent : it->second;
}

}  // namespace nrbf
