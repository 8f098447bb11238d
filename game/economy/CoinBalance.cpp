/*
 * Adds through the compiler's overflow-checked builtin, so a sum out of range is noticed without
 * signed overflow, which C++ leaves undefined.
 */
#include "game/economy/CoinBalance.h"

#include <limits>
#include <string>

#include "engine/platform/Log.h"

namespace game {

std::int64_t CoinBalance::plus(std::int64_t balance, std::int64_t amount, std::string_view what) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(balance, amount, &sum)) {
        return sum;
    }
    // Only a positive amount can overflow upward and only a negative one downward, so its sign
    // picks the bound.
    const std::int64_t bound = amount > 0 ? std::numeric_limits<std::int64_t>::max()
                                          : std::numeric_limits<std::int64_t>::min();
    engine::Log::warning("The coins stay at " + std::to_string(bound) + ": " + std::string(what) +
                         " (" + std::to_string(amount) + ") would take them past it");
    return bound;
}

}  // namespace game
