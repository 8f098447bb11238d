#pragma once

#include <cstdint>

namespace engine {

// The one random generator of the whole game, shared so that a seed fixes every draw of a run
// (tests and replays). It starts from a fixed seed, so unseeded runs are repeatable too.
// The generator (xoshiro128**, seeded through splitmix64) and the mapping to ranges are our
// own code, so the sequence is the same with every compiler and standard library.
// Not thread-safe: draw from the game loop only.
class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 1;

    static void seed(std::uint64_t value);

    // An integer in [lo, hi): lo included, hi excluded, every value equally likely. lo when
    // hi <= lo.
    static int range(int lo, int hi);
    // A float in [lo, hi], both bounds included (also when hi < lo).
    static float range(float lo, float hi);
    // A float in [0, 1], both bounds included.
    static float value();
    // 32 raw random bits.
    static std::uint32_t nextBits();

    // The mappings behind value() and range(float, float), exposed so that their end points
    // can be checked without waiting for a draw to hit them.
    static float unitFromBits(std::uint32_t bits);
    static float floatInRange(float lo, float hi, float unit);
};

}  // namespace engine
