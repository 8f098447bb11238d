#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

// A mono sample buffer at a fixed rate with the few instruments the game's sounds are made of.
// Everything is deterministic: noise comes from a seeded generator, so a build makes the same
// files every time.
class Synth {
public:
    static constexpr int kRate = 22050;

    Synth(double seconds, std::uint32_t seed);

    // A tone with a short attack and an exponential decay; partials add inharmonic overtones
    // (a bell) when above 1.
    void tone(double start, double length, double hertz, double gain, double decay = 4.0,
              double partials = 1.0);
    // A tone whose pitch glides from one frequency to another.
    void sweep(double start, double length, double fromHertz, double toHertz, double gain);
    // Filtered noise: smoothing near 1 gives a dull thud, near 0 a hiss.
    void noise(double start, double length, double gain, double smoothing, double decay = 6.0);
    // Keeps the peak below full scale and fades the ends so clips never click.
    void finish();

    const std::vector<float>& samples() const { return samples_; }
    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }

private:
    float nextNoise();
    std::size_t index(double seconds) const;

    std::vector<float> samples_;
    std::uint32_t state_;
};

}  // namespace soundgen
