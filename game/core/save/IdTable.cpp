#include "game/core/save/IdTable.h"

namespace game::nrbf {

void IdTable::setDenseLimit(std::size_t limit) {
    denseLimit_ = limit;
    // The ids of a save file fit at once; the table grows further only as ids come. A fixed
    // first size fills with a few wide stores, where a variable one costs a slow string store.
    dense_.assign(kFirstDenseSize, kAbsent);
}

bool IdTable::insertSparse(std::int32_t id, std::uint32_t position) {
    return sparse_.emplace(id, position).second;
}

std::uint32_t IdTable::findSparse(std::int32_t id) const {
    const auto it = sparse_.find(id);
    return it == sparse_.end() ? kAbsent : it->second;
}

}  // namespace game::nrbf
