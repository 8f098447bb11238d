#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Game time as the components see it. The world advances it; components only read it.
class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    // A longer frame counts as this long: game time, frame ticks, waits and physics all advance
    // by the capped duration.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Game time counts in whole clock units, ninths of a microsecond: frame durations given in
    // decimals (0.02 s) and those of the common display rates (30, 60, 90, 120, 144, 240 Hz) are
    // whole numbers of them, so frames add up exactly (a hundred frames of 0.02 s make 2 s, where
    // their float durations would sum to a hair less and a 2 s wait would end a frame late).
    static constexpr std::int64_t kClockRate = 9'000'000;  // clock units per second
    // A duration in clock units, to the nearest.
    static std::int64_t toClock(double seconds) {
        return static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(kClockRate)));
    }
    static double toSeconds(std::int64_t units) {
        return static_cast<double>(units) / static_cast<double>(kClockRate);
    }

    // Game time at the start of this frame, in seconds and in clock units.
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble() { return toSeconds(state().clock); }
    static std::int64_t clock() { return state().clock; }
    // The clock's reading this many seconds of game time from now (a negative span is now); a span
    // no game reaches (3000 years or more, or not a number) is a moment that never comes.
    static std::int64_t clockAfter(double seconds) {
        constexpr double kNever = 1e11;
        if (!(seconds < kNever)) {
            return std::numeric_limits<std::int64_t>::max();
        }
        return state().clock + (seconds > 0.0 ? toClock(seconds) : 0);
    }
    // The frame's duration; inside a physics tick, the fixed step.
    static float deltaTime() {
        return state().inPhysicsTick ? state().fixedDeltaTime : state().deltaTime;
    }
    static float fixedDeltaTime() { return state().fixedDeltaTime; }
    static void setFixedDeltaTime(float step) { state().fixedDeltaTime = step; }
    // Game time of the current physics tick (or of the last one, between ticks).
    static float fixedTime() { return static_cast<float>(toSeconds(state().fixedClock)); }
    // Number of frames begun since the world started; the first frame is 1.
    static std::uint64_t frameCount() { return state().frameCount; }

private:
    friend class World;
    friend class EngineContext;

    static void reset() { state() = State{}; }

    struct State {
        std::int64_t clock = 0;       // game time in clock units
        std::int64_t fixedClock = 0;  // the last physics tick's
        float deltaTime = 0.0f;
        float fixedDeltaTime = kDefaultFixedDeltaTime;
        std::uint64_t frameCount = 0;
        bool inPhysicsTick = false;
    };
    static State& state() {
        static State instance;
        return instance;
    }
};

}  // namespace engine
