#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace game {

// A cell of an island, addressed by (x, z), both 0..size-1.
struct Cell {
    int x = 0;
    int z = 0;

    bool operator==(const Cell&) const = default;
};

// One value per cell of a square island.
template <class T>
class CellGrid {
public:
    CellGrid() = default;
    explicit CellGrid(int size, T fill = T{})
        : size_(size),
          cells_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
                 static_cast<Stored>(fill)) {}

    int size() const { return size_; }
    bool contains(int x, int z) const { return x >= 0 && z >= 0 && x < size_ && z < size_; }
    T get(int x, int z) const { return static_cast<T>(cells_[index(x, z)]); }
    T get(Cell c) const { return get(c.x, c.z); }
    void set(int x, int z, T value) { cells_[index(x, z)] = static_cast<Stored>(value); }
    void set(Cell c, T value) { set(c.x, c.z, value); }
    // Outside the grid reads as the default value.
    T getOr(int x, int z, T outside = T{}) const { return contains(x, z) ? get(x, z) : outside; }

    bool operator==(const CellGrid&) const = default;

private:
    // Bytes for flags: std::vector<bool> hands out proxies, not values.
    using Stored = std::conditional_t<std::is_same_v<T, bool>, std::uint8_t, T>;

    std::size_t index(int x, int z) const {
        return static_cast<std::size_t>(z) * static_cast<std::size_t>(size_) +
               static_cast<std::size_t>(x);
    }

    int size_ = 0;
    std::vector<Stored> cells_;
};

}  // namespace game
