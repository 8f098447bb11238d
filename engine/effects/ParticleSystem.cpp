/*
 * Moves a particle effect forward in steps of game time: update() hands the elapsed time to
 * simulate(), which ages and moves the live particles, removes the expired ones and then turns the
 * time into births through emit(). play() and stop() switch only the steady emission, so particles
 * already born keep moving either way. All random values come from draw(), which advances one
 * generator state on each call.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

std::string FieldCodec<FloatRange>::read(const Json& data, FloatRange& out, LoadContext&) {
    float bounds[2];
    if (data.is_number()) {
        bounds[0] = bounds[1] = data.get<float>();
        if (!std::isfinite(bounds[0])) {
            return "expects a finite number";
        }
    } else if (std::string error = readNumbers(data, bounds, 2, 2); !error.empty()) {
        return "expects a number or [min, max]";
    }
    if (bounds[0] < 0.0f || bounds[1] < bounds[0]) {
        return "expects 0 <= min <= max";
    }
    out = {bounds[0], bounds[1]};
    return {};
}

void FieldCodec<FloatRange>::write(const FloatRange& range, Json& out) {
    // Equal bounds are written as one number: {5, 5} becomes 5, which read() turns back into the
    // same pair.
    out = range.min == range.max ? Json(range.min) : Json::array({range.min, range.max});
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    ENGINE_FIELD(t, duration_);
    ENGINE_FIELD(t, loop_);
    ENGINE_FIELD(t, playOnAwake_);
    ENGINE_FIELD(t, startLifetime_);
    ENGINE_FIELD(t, startSpeed_);
    ENGINE_FIELD(t, startSize_);
    ENGINE_FIELD(t, startColor_);
    ENGINE_FIELD(t, rateOverTime_);
    ENGINE_FIELD(t, maxParticles_);
    ENGINE_FIELD(t, randomSeed_);
}

void ParticleSystem::awake() {
    // Xorshift can never leave a state of zero, and every draw would then give range.min, so a
    // seed of 0 becomes 1. play() does not reseed, so a replay continues the sequence.
    randomState_ = randomSeed_ != 0 ? randomSeed_ : 1;
}

void ParticleSystem::onEnable() {
    if (playOnAwake_) {
        play();
    }
}

void ParticleSystem::update() {
    simulate(Time::deltaTime());
}

void ParticleSystem::play() {
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emissionDebt_ = 0.0f;
}

void ParticleSystem::stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::clear() {
    stop();
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    const Vector3 origin = transform().position();
    // The limit is tested before each birth. Births it refuses are dropped, not owed to a later
    // step.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
        Particle particle;
        particle.position = origin;
        particle.velocity = randomDirection() * draw(startSpeed_);
        particle.size = draw(startSize_);
        particle.color = startColor_;
        particle.lifetime = draw(startLifetime_);
        particles_.push_back(particle);
        ++particlesBorn_;
    }
}

void ParticleSystem::simulate(float deltaTime) {
    for (Particle& particle : particles_) {
        particle.age += deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    // Expired particles go before new ones are born, which frees room under maxParticles_ and
    // leaves newborns at age 0 until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        const float before = time_;
        time_ += deltaTime;
        // A run that does not loop emits only for the part of the step inside its duration: with
        // duration_ 5, time_ 4.75 and a step of 0.5, only 0.25 seconds count.
        const float emittingFor =
            !loop_ && time_ > duration_ ? std::max(0.0f, duration_ - before) : deltaTime;
        emissionDebt_ += rateOverTime_ * emittingFor;
        // Only whole particles are born and the fraction carries over: at rate 10, a step of 0.25
        // owes 2.5, so 2 are born now and 3 in the next such step.
        const int due = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(due);
        emit(due);
        if (time_ >= duration_) {
            if (loop_) {
                // Keeps the overshoot, so 5.25 in a duration of 5 restarts at 0.25. A zero
                // duration is caught because fmod by zero gives NaN.
                time_ = duration_ > 0.0f ? std::fmod(time_, duration_) : 0.0f;
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

// xorshift32: small, fast and the same everywhere.
float ParticleSystem::draw(const FloatRange& range) {
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // The upper 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both ends of the range
    // reachable.
    const float unit = static_cast<float>(randomState_ >> 8) / 16777215.0f;
    return Mathf::lerpUnclamped(range.min, range.max, unit);
}

Vector3 ParticleSystem::randomDirection() {
    const FloatRange around{-1.0f, 1.0f};
    // Points outside the unit ball are redrawn, as the cube's corners would otherwise get more
    // than their share of directions. Points near zero have no dependable direction. After eight
    // misses it settles for straight up.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const Vector3 v(draw(around), draw(around), draw(around));
        if (v.sqrMagnitude() > 1e-4f && v.sqrMagnitude() <= 1.0f) {
            return v.normalized();
        }
    }
    return Vector3::up();
}

}  // namespace engine
