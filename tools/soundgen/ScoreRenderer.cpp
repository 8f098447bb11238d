#include "tools/soundgen/ScoreRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fluidsynth.h>

namespace soundgen {
namespace {

// How long the synthesizer runs on after the last bar for the tails to die away.
constexpr double kTailSeconds = 6.0;
// Every track is scaled to this loudness (RMS), unless its peaks would pass kPeakCeiling.
constexpr double kTargetRms = 0.1;
constexpr double kPeakCeiling = 0.7;
constexpr int kDrumChannel = 9;

struct Event {
    long frame;
    bool on;
    int channel;
    int key;
    int velocity;
};

struct Synthesizer {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;

    Synthesizer() {
        fluid_settings_setnum(settings, "synth.sample-rate", ScoreRenderer::kRate);
        fluid_settings_setint(settings, "synth.cpu-cores", 1);
        fluid_settings_setint(settings, "synth.polyphony", 256);
        fluid_settings_setint(settings, "synth.reverb.active", 1);
        fluid_settings_setnum(settings, "synth.reverb.room-size", 0.6);
        fluid_settings_setnum(settings, "synth.reverb.damp", 0.4);
        fluid_settings_setnum(settings, "synth.reverb.width", 0.8);
        fluid_settings_setnum(settings, "synth.reverb.level", 0.6);
        // No chorus: its sweep runs on the synthesizer's clock, so the same bar would sound
        // different on every pass and a loop would not join its start.
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        synth = new_fluid_synth(settings);
    }
    ~Synthesizer() {
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;
};

// Drums on the General MIDI percussion channel, instruments on the others in part order.
std::vector<int> channels(const Score& score) {
    std::vector<int> result;
    int next = 0;
    for (const Score::Part& part : score.parts) {
        if (part.drums) {
            result.push_back(kDrumChannel);
        } else {
            next += next == kDrumChannel ? 1 : 0;
            result.push_back(next++);
        }
    }
    return result;
}

void setUpChannels(fluid_synth_t* synth, int font, const Score& score,
                   const std::vector<int>& channel) {
    for (std::size_t i = 0; i < score.parts.size(); ++i) {
        const Score::Part& part = score.parts[i];
        const int c = channel[i];
        fluid_synth_program_select(synth, c, font, part.drums ? 128 : 0, part.program);
        fluid_synth_cc(synth, c, 7, part.volume);
        fluid_synth_cc(synth, c, 10, std::clamp(64 + part.pan * 63 / 100, 0, 127));
        fluid_synth_cc(synth, c, 91, part.reverb);
    }
}

std::vector<Event> events(const Score& score, const std::vector<int>& channel) {
    std::vector<Event> list;
    const auto frameAt = [&](int tick) {
        return std::lround(score.secondsAt(tick) * ScoreRenderer::kRate);
    };
    for (std::size_t i = 0; i < score.parts.size(); ++i) {
        for (const Score::Note& note : score.parts[i].notes) {
            for (const int key : note.keys) {
                list.push_back({frameAt(note.start), true, channel[i], key, note.velocity});
                list.push_back({frameAt(note.start + note.length), false, channel[i], key, 0});
            }
        }
    }
    // At one moment, notes end before new ones start, so a repeated key strikes again.
    std::stable_sort(list.begin(), list.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : !a.on && b.on;
    });
    return list;
}

// Runs the synthesizer from one frame to another into separate left and right buffers.
void play(fluid_synth_t* synth, std::vector<float>& left, std::vector<float>& right, long from,
          long to) {
    constexpr long kBlock = 4096;
    for (long at = from; at < to; at += kBlock) {
        const long count = std::min(kBlock, to - at);
        fluid_synth_write_float(synth, static_cast<int>(count), left.data() + at, 0, 1,
                                right.data() + at, 0, 1);
    }
}

// Adds the tail past the loop's end onto its start (more than once for a very short loop).
std::vector<float> fold(const std::vector<float>& left, const std::vector<float>& right,
                        long loop) {
    std::vector<float> stereo(static_cast<std::size_t>(loop) * ScoreRenderer::kChannels, 0.0f);
    for (std::size_t i = 0; i < left.size(); ++i) {
        const std::size_t at = i % static_cast<std::size_t>(loop) * ScoreRenderer::kChannels;
        stereo[at] += left[i];
        stereo[at + 1] += right[i];
    }
    return stereo;
}

void normalise(std::vector<float>& samples) {
    double squares = 0.0;
    float peak = 0.0f;
    for (const float s : samples) {
        squares += static_cast<double>(s) * s;
        peak = std::max(peak, std::fabs(s));
    }
    if (peak <= 0.0f) {
        return;
    }
    const double rms = std::sqrt(squares / static_cast<double>(samples.size()));
    const auto gain = static_cast<float>(std::min(kTargetRms / rms, kPeakCeiling / peak));
    for (float& s : samples) {
        s *= gain;
    }
}

}  // namespace

long ScoreRenderer::frames(const Score& score) {
    return std::lround(score.seconds() * kRate);
}

std::optional<std::vector<float>> ScoreRenderer::render(const Score& score,
                                                        const std::string& soundFont,
                                                        std::string& error) {
    Synthesizer synthesizer;
    if (synthesizer.synth == nullptr) {
        error = "the synthesizer cannot start";
        return std::nullopt;
    }
    const int font = fluid_synth_sfload(synthesizer.synth, soundFont.c_str(), 1);
    if (font == FLUID_FAILED) {
        error = "cannot load the sound font " + soundFont;
        return std::nullopt;
    }
    const std::vector<int> channel = channels(score);
    setUpChannels(synthesizer.synth, font, score, channel);

    const long loop = frames(score);
    const long total = loop + std::lround(kTailSeconds * kRate);
    std::vector<float> left(static_cast<std::size_t>(total), 0.0f);
    std::vector<float> right(left.size(), 0.0f);
    long at = 0;
    for (const Event& event : events(score, channel)) {
        play(synthesizer.synth, left, right, at, event.frame);
        at = std::max(at, event.frame);
        if (event.on) {
            fluid_synth_noteon(synthesizer.synth, event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(synthesizer.synth, event.channel, event.key);
        }
    }
    play(synthesizer.synth, left, right, at, total);

    std::vector<float> stereo = fold(left, right, loop);
    normalise(stereo);
    return stereo;
}

}  // namespace soundgen
