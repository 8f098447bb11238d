#include "engine/math/Random.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

using State = std::array<std::uint32_t, 4>;

constexpr std::uint64_t splitMix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Spreads a 64-bit seed over the 128-bit state; similar seeds give unrelated states.
constexpr State stateFromSeed(std::uint64_t seed) {
    const std::uint64_t low = splitMix64(seed);
    const std::uint64_t high = splitMix64(seed);
    State state = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
                   static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(high >> 32)};
    // An all-zero state would only ever produce zeros.
    if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) {
        state[0] = 1;
    }
    return state;
}

constexpr std::uint32_t rotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

constinit State gState = stateFromSeed(Random::kDefaultSeed);

}  // namespace

void Random::seed(std::uint64_t value) {
    gState = stateFromSeed(value);
}

std::uint32_t Random::nextBits() {
    State& s = gState;
    const std::uint32_t result = rotateLeft(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotateLeft(s[3], 11);
    return result;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    // Multiply-shift with rejection (Lemire): the 64-bit product's high word is the pick; the
    // few low words that would favour some picks are drawn again.
    std::uint64_t product = std::uint64_t{nextBits()} * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = std::uint64_t{nextBits()} * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) +
                            static_cast<std::int64_t>(product >> 32));
}

float Random::unitFromBits(std::uint32_t bits) {
    // 24 bits fit a float's mantissa exactly; k / (2^24 - 1) reaches both 0 and 1.
    constexpr float kLargest24 = 16777215.0f;
    return static_cast<float>(bits >> 8) / kLargest24;
}

float Random::floatInRange(float lo, float hi, float unit) {
    // Weighted form so that unit 0 gives lo and unit 1 gives hi exactly; clamping keeps
    // rounding from stepping outside the bounds.
    const float blended = lo * (1.0f - unit) + hi * unit;
    return std::clamp(blended, std::min(lo, hi), std::max(lo, hi));
}

float Random::value() {
    return unitFromBits(nextBits());
}

float Random::range(float lo, float hi) {
    return floatInRange(lo, hi, value());
}

}  // namespace engine
