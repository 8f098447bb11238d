#pragma once

#include <cstdint>

namespace engine {

// Game time as the components see it. The world advances it; components only read it.
class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    // A longer frame counts as this long: game time, frame ticks, waits and physics all advance
    // by the capped duration.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Game time at the start of this frame, in seconds.
    static float time() { return static_cast<float>(state().time); }
    static double timeAsDouble() { return state().time; }
    // The frame's duration; inside a physics tick, the fixed step.
    static float deltaTime() {
        return state().inPhysicsTick ? state().fixedDeltaTime : state().deltaTime;
    }
    static float fixedDeltaTime() { return state().fixedDeltaTime; }
    static void setFixedDeltaTime(float step) { state().fixedDeltaTime = step; }
    // Game time of the current physics tick (or of the last one, between ticks).
    static float fixedTime() { return static_cast<float>(state().fixedTime); }
    // Number of frames begun since the world started; the first frame is 1.
    static std::uint64_t frameCount() { return state().frameCount; }

private:
    friend class World;
    friend class EngineContext;

    static void reset() { state() = State{}; }

    struct State {
        double time = 0.0;
        double fixedTime = 0.0;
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
