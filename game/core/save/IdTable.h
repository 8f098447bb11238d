#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <vector>

namespace game::nrbf {

// Positions of objects or libraries by their id in the stream. The standard writer numbers them
// from 1 upwards, so ids up to a limit taken from the stream's size index a flat table; any other
// id the format allows (large or negative) goes to a map, so the table never outgrows the stream.
class IdTable {
public:
    static constexpr std::uint32_t kAbsent = UINT32_MAX;

    explicit IdTable(std::pmr::memory_resource* arena) : dense_(arena), sparse_(arena) {}

    // Ids from 1 to limit use the flat table; call before the first insert.
    void setDenseLimit(std::size_t limit);
    // False when the id is already taken.
    bool insert(std::int32_t id, std::uint32_t position) {
        if (!isDense(id)) {
            return insertSparse(id, position);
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
    // kAbsent when no entry has the id.
    std::uint32_t find(std::int32_t id) const {
        if (isDense(id)) {
            const auto slot = static_cast<std::size_t>(id);
            return slot < dense_.size() ? dense_[slot] : kAbsent;
        }
        return findSparse(id);
    }

private:
    bool isDense(std::int32_t id) const {
        return id > 0 && static_cast<std::size_t>(id) <= denseLimit_;
    }
    bool insertSparse(std::int32_t id, std::uint32_t position);
    std::uint32_t findSparse(std::int32_t id) const;

    static constexpr std::size_t kFirstDenseSize = 32;

    std::size_t denseLimit_ = 0;
    std::pmr::vector<std::uint32_t> dense_;
    std::pmr::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

}  // namespace game::nrbf
