#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A value drawn between two bounds each time it is used; data gives a number (a constant)
// or [min, max].
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

template <>
struct FieldCodec<FloatRange> {
    static std::string read(const Json& data, FloatRange& out, LoadContext& context);
    static void write(const FloatRange& range, Json& out);
};

// One live particle, in world space: what a renderer needs to draw it as a billboard.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1.0f;
    Color color;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// A particle effect without drawing: particles are born at the object's position (by emit() or
// at a steady rate while the effect plays), fly at their start speed in a random direction and
// die after their lifetime, on game time. The random draws come from the effect's own
// generator, so effects never disturb the game's shared random sequence.
class ParticleSystem : public Behaviour {
    ENGINE_COMPONENT(ParticleSystem);

public:
    // Starts emitting from the beginning of the duration.
    void play();
    // Stops emitting; the particles already born live out their lifetime.
    void stop();
    // Stops and removes every particle at once.
    void clear();
    // From play() until stop(), or until a duration that does not loop has run out and its
    // last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Births count particles now, whether or not the effect plays (up to maxParticles).
    void emit(int count);

    float duration() const { return duration_; }
    bool loop() const { return loop_; }
    const FloatRange& startLifetime() const { return startLifetime_; }
    // The longest life a particle can get: a constant lifetime, or the upper bound of a range.
    float startLifetimeMax() const { return startLifetime_.max; }
    float emissionRate() const { return rateOverTime_; }
    // Seconds since play() within the current run of the duration.
    float time() const { return time_; }

    const std::vector<Particle>& particles() const { return particles_; }
    // Every particle born since the effect was made, by emit() or the steady rate: what an
    // onlooker counts as the effect flaring.
    std::uint64_t particlesBorn() const { return particlesBorn_; }
    std::size_t particleCount() const { return particles_.size(); }

    // One step of game time; called by update() while the effect is live.
    void simulate(float deltaTime);

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    float draw(const FloatRange& range);
    Vector3 randomDirection();

    float duration_ = 5.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    FloatRange startLifetime_{5.0f, 5.0f};
    FloatRange startSpeed_{5.0f, 5.0f};
    FloatRange startSize_{1.0f, 1.0f};
    Color startColor_ = Color::white();
    float rateOverTime_ = 10.0f;
    int maxParticles_ = 1000;
    std::uint32_t randomSeed_ = 1;

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emissionDebt_ = 0.0f;  // fractional particles owed by the steady rate
    std::uint32_t randomState_ = 1;
    std::vector<Particle> particles_;
    std::uint64_t particlesBorn_ = 0;
};

}  // namespace engine
