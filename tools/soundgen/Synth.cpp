/*
 * Builds mono sound effects by adding layers into one buffer. Tones, sweeps and noise turn their
 * times into a range of samples through index and add to what is there, so overlapping calls mix.
 * Noise also moves the generator state on, so the order of noise calls changes the result.
 * Finishing comes last, since it scales the mixed sum, and a second call would fade the ends
 * again.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

// Xorshift never leaves zero, and nextNoise would then return -1 for ever, so a seed of 0 becomes
// 1.
Synth::Synth(double seconds, std::uint32_t seed)
    : samples_(static_cast<std::size_t>(seconds * kRate), 0.0f), state_(seed == 0 ? 1u : seed) {}

// Clamps to the buffer, so a sound that runs past the end is cut off there.
std::size_t Synth::index(double seconds) const {
    return std::min(samples_.size(), static_cast<std::size_t>(std::max(0.0, seconds) * kRate));
}

float Synth::nextNoise() {
    // xorshift32: cheap, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void Synth::tone(double start, double length, double hertz, double gain, double decay,
                 double partials) {
    const std::size_t begin = index(start);
    const std::size_t end = index(start + length);
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    for (std::size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / kRate;
        const double attack = std::min(1.0, t / 0.01);
        const double release = std::min(1.0, (length - t) / 0.02);
        double value = std::sin(kTwoPi * hertz * t);
        if (partials > 1.0) {
            value += 0.5 * std::sin(kTwoPi * hertz * partials * t) +
                     0.25 * std::sin(kTwoPi * hertz * partials * 1.5 * t);
            // The three sines can reach 1 + 0.5 + 0.25 = 1.75, so this keeps the value within 1.
            value /= 1.75;
        }
        samples_[i] += static_cast<float>(gain * attack * release * std::exp(-decay * t) * value);
    }
}

void Synth::sweep(double start, double length, double fromHertz, double toHertz, double gain) {
    const std::size_t begin = index(start);
    const std::size_t end = index(start + length);
    double phase = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / kRate;
        const double hertz = fromHertz + (toHertz - fromHertz) * (t / length);
        // The phase is summed step by step, because sin(2 pi * hertz * t) with a moving pitch
        // would overshoot: a glide from 400 to 800 Hz would end near 1200.
        phase += 2.0 * std::numbers::pi * hertz / kRate;
        const double envelope = std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.05);
        samples_[i] += static_cast<float>(gain * envelope * std::sin(phase));
    }
}

void Synth::noise(double start, double length, double gain, double smoothing, double decay) {
    const std::size_t begin = index(start);
    const std::size_t end = index(start + length);
    float filtered = 0.0f;
    const auto keep = static_cast<float>(smoothing);
    for (std::size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / kRate;
        filtered = keep * filtered + (1.0f - keep) * nextNoise();
        const double envelope =
            std::min(1.0, t / 0.005) * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.02);
        // Heavier smoothing loses level; make some of it up so thuds stay audible.
        samples_[i] += static_cast<float>(gain * envelope * filtered * (1.0 + 4.0 * smoothing));
    }
}

void Synth::finish() {
    float peak = 0.0f;
    for (const float s : samples_) {
        peak = std::max(peak, std::fabs(s));
    }
    // Only ever lowers the level: a peak of 1.8 is halved, a quiet clip stays as it is.
    const float scale = peak > 0.9f ? 0.9f / peak : 1.0f;
    // At most 220 samples, and never over half the clip, so the two fades cannot overlap.
    const std::size_t fade = std::min(samples_.size() / 2, static_cast<std::size_t>(kRate / 100));
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        float edge = 1.0f;
        if (i < fade) {
            edge = static_cast<float>(i) / static_cast<float>(fade);
        } else if (samples_.size() - i <= fade) {
            edge = static_cast<float>(samples_.size() - i - 1) / static_cast<float>(fade);
        }
        samples_[i] *= scale * edge;
    }
}

}  // namespace soundgen
