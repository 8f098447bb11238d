#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// Changes to the player's coin balance that cannot overflow: a sum past the largest (or below the
// smallest) balance stays at that bound and says so in the log, naming what was added.
class CoinBalance {
public:
    CoinBalance() = delete;

    static std::int64_t plus(std::int64_t balance, std::int64_t amount, std::string_view what);
};

}  // namespace game
