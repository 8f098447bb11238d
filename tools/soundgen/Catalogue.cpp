#include "tools/soundgen/Catalogue.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace soundgen {
namespace {

struct Tempo {
    const char* name;
    double bpm;
};

// The rhythm challenge's tracks and their tempos in beats per minute.
constexpr std::array<Tempo, 10> kRhythmTracks{{{"FlowerOfLife", 115},
                                               {"WoodlandEntrance", 82},
                                               {"ForgottenForest", 71},
                                               {"DeepWhispering", 88},
                                               {"WispsStory", 135},
                                               {"PeacefulNight", 101},
                                               {"YggdrasilFragment", 85},
                                               {"AsleepUnicorns", 78},
                                               {"WhiteDeer", 108},
                                               {"FireflyForest", 97}}};

constexpr double kMusicSeconds = 48.0;
constexpr double kRhythmSeconds = 60.0;

double noteHertz(int semitonesFromA3) {
    return 220.0 * std::pow(2.0, semitonesFromA3 / 12.0);
}

// A calm looping piece: a pad chord per bar, a bass note on the first beat, and a pentatonic
// melody wandering one step at a time. With a pulse, every beat also gets a soft drum, so the
// rhythm challenge's beats can be heard.
Synth compose(double bpm, double seconds, std::uint32_t seed, bool pulse) {
    Synth synth(seconds, seed);
    const double beat = 60.0 / bpm;
    constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};
    constexpr std::array<int, 4> kChordRoots{0, -3, -7, -5};  // I, vi, IV, V
    const int key = static_cast<int>(seed % 7) - 3;
    std::uint32_t walk = seed * 2654435761u + 1u;
    int step = 5;
    int beatIndex = 0;
    for (double t = 0.0; t + beat <= seconds; t += beat, ++beatIndex) {
        const int bar = beatIndex / 4;
        const int root = key + kChordRoots[static_cast<std::size_t>(bar % 4)];
        if (beatIndex % 4 == 0) {
            const double barLength = std::min(4.0 * beat, seconds - t);
            for (const int interval : {0, 4, 7}) {
                synth.tone(t, barLength, noteHertz(root + interval), 0.06, 0.6);
            }
            synth.tone(t, 2.0 * beat, noteHertz(root - 12), 0.22, 1.5);
        }
        if (pulse) {
            synth.noise(t, 0.12, beatIndex % 2 == 0 ? 0.35 : 0.2, 0.92, 25.0);
        }
        walk = walk * 1664525u + 1013904223u;
        step = std::clamp(step + static_cast<int>((walk >> 24) % 3) - 1, 0, 9);
        const int degree = kPentatonic[static_cast<std::size_t>(step % 5)] + 12 * (step / 5);
        if ((walk >> 20) % 4 != 0) {
            synth.tone(t, beat * 0.9, noteHertz(key + 12 + degree), 0.16, 3.0, 2.0);
        }
    }
    synth.finish();
    return synth;
}

Synth effect(double seconds, const std::function<void(Synth&)>& draw) {
    Synth synth(seconds, 7);
    draw(synth);
    synth.finish();
    return synth;
}

void addEffects(std::vector<ClipRecipe>& clips) {
    clips.push_back({"Sfx/Coin", [] {
                         return effect(0.35, [](Synth& s) {
                             s.tone(0.0, 0.08, 988.0, 0.5, 8.0);
                             s.tone(0.07, 0.28, 1319.0, 0.5, 9.0);
                         });
                     }});
    clips.push_back({"Sfx/Teleport", [] {
                         return effect(1.2, [](Synth& s) {
                             s.sweep(0.0, 1.1, 220.0, 1760.0, 0.35);
                             s.sweep(0.05, 1.1, 330.0, 2640.0, 0.15);
                             s.noise(0.0, 1.2, 0.1, 0.3, 2.0);
                         });
                     }});
    clips.push_back({"Sfx/Fire", [] {
                         return effect(1.5, [](Synth& s) {
                             s.noise(0.0, 1.5, 0.35, 0.85, 1.5);
                             for (int i = 0; i < 9; ++i) {
                                 s.noise(0.1 + i * 0.15, 0.04, 0.5, 0.2, 60.0);
                             }
                         });
                     }});
    clips.push_back({"Sfx/Lantern", [] {
                         return effect(1.8, [](Synth& s) {
                             s.tone(0.0, 1.8, 784.0, 0.5, 2.5, 2.76);
                             s.tone(0.0, 1.8, 1568.0, 0.15, 4.0);
                         });
                     }});
    clips.push_back({"Sfx/LaserTurn", [] {
                         return effect(2.5, [](Synth& s) {
                             for (int i = 0; i < 10; ++i) {
                                 s.tone(i * 0.25, 0.26, 110.0 + (i % 2) * 6.0, 0.3, 0.0);
                             }
                             s.tone(0.0, 2.5, 330.0, 0.08, 0.0);
                         });
                     }});
    // The characters' steps, wing beats and hop, at the lengths their animation expects.
    for (int i = 1; i <= 3; ++i) {
        clips.push_back({"Characters/Footstep" + std::to_string(i), [i] {
                             return effect(0.3, [i](Synth& s) {
                                 s.noise(0.0, 0.3, 0.7, 0.9 + i * 0.02, 18.0);
                             });
                         }});
    }
    for (int i = 1; i <= 2; ++i) {
        clips.push_back(
            {"Characters/WingBeat" + std::to_string(i), [i] {
                 return effect(0.2, [i](Synth& s) { s.noise(0.0, 0.2, 0.5, 0.6 + i * 0.1, 12.0); });
             }});
    }
    clips.push_back({"Characters/BirdHop", [] {
                         return effect(0.4, [](Synth& s) {
                             s.sweep(0.0, 0.18, 900.0, 1800.0, 0.4);
                             s.noise(0.15, 0.25, 0.3, 0.7, 10.0);
                         });
                     }});
    clips.push_back({"Sfx/BoxPush", [] {
                         return effect(1.0, [](Synth& s) { s.noise(0.0, 1.0, 0.5, 0.97, 0.5); });
                     }});
    clips.push_back({"Sfx/PlatformMove", [] {
                         return effect(2.0, [](Synth& s) {
                             s.tone(0.0, 2.0, 82.0, 0.3, 0.0);
                             s.noise(0.0, 2.0, 0.15, 0.95, 0.0);
                         });
                     }});
    clips.push_back(
        {"Sfx/ButtonClick",
         [] { return effect(0.08, [](Synth& s) { s.tone(0.0, 0.06, 1500.0, 0.4, 50.0); }); }});
    clips.push_back(
        {"Sfx/NoteHit",
         [] { return effect(0.3, [](Synth& s) { s.tone(0.0, 0.3, 1047.0, 0.4, 10.0, 2.0); }); }});
    clips.push_back(
        {"Sfx/NoteMiss",
         [] { return effect(0.35, [](Synth& s) { s.sweep(0.0, 0.3, 300.0, 150.0, 0.4); }); }});
}

}  // namespace

std::vector<ClipRecipe> catalogue() {
    std::vector<ClipRecipe> clips;
    for (int track = 1; track <= 15; ++track) {
        char name[32];
        std::snprintf(name, sizeof name, "Music/Chapter%02d", track);
        const double bpm = 70.0 + (track * 37 % 50);
        clips.push_back({name, [bpm, track] {
                             return compose(bpm, kMusicSeconds, static_cast<std::uint32_t>(track),
                                            false);
                         }});
    }
    clips.push_back({"Music/Menu", [] { return compose(92.0, kMusicSeconds, 101, false); }});
    for (const Tempo& tempo : kRhythmTracks) {
        const double bpm = tempo.bpm;
        const auto seed = static_cast<std::uint32_t>(bpm * 13);
        clips.push_back({std::string("Music/") + tempo.name,
                         [bpm, seed] { return compose(bpm, kRhythmSeconds, seed, true); }});
    }
    addEffects(clips);
    return clips;
}

}  // namespace soundgen
