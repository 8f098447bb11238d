/*
 * Builds the list of the game's sound effects, each a clip name such as "Sfx/Coin" paired with a
 * function that synthesises it. Building the list makes no sound: a recipe runs effect() when it
 * is called, and effect() lets the recipe's inner lambda layer tones, sweeps and noise on a new
 * Synth, then finishes it. The recipes share no state, so one can be changed or called without
 * touching another. Times are in seconds from the clip's start, and have to be kept in step with
 * the length passed to effect().
 */
#include "tools/soundgen/Catalogue.h"

namespace soundgen {
namespace {

// Hands draw a Synth of its own on each call and runs it before returning, so lambdas passed here
// may safely be temporaries. finish() comes after the last layer is drawn, so recipes must not
// call it themselves.
Synth effect(double seconds, const std::function<void(Synth&)>& draw) {
    Synth synth(seconds, 7);
    draw(synth);
    synth.finish();
    return synth;
}

}  // namespace

std::vector<ClipRecipe> catalogue() {
    std::vector<ClipRecipe> clips;
    clips.push_back({"Sfx/Coin", [] {
                         return effect(0.35, [](Synth& s) {
                             s.tone(0.0, 0.08, 988.0, 0.5, 8.0);
                             // Starts 0.01 s before the first note's 0.08 s are over, so the two
                             // join without a gap, and 0.07 + 0.28 fills the clip's 0.35 s
                             // exactly.
                             s.tone(0.07, 0.28, 1319.0, 0.5, 9.0);
                         });
                     }});
    clips.push_back({"Sfx/Teleport", [] {
                         return effect(1.2, [](Synth& s) {
                             s.sweep(0.0, 1.1, 220.0, 1760.0, 0.35);
                             // Both sweeps climb by a factor of eight, three octaves, so this one
                             // stays a fifth (3:2) above the first; change the end frequencies
                             // together to keep that.
                             s.sweep(0.05, 1.1, 330.0, 2640.0, 0.15);
                             s.noise(0.0, 1.2, 0.1, 0.3, 2.0);
                         });
                     }});
    // A chapter is complete: a rising chime, ringing on under the flash.
    clips.push_back({"Sfx/ChapterComplete", [] {
                         return effect(1.3, [](Synth& s) {
                             const double notes[] = {523.0, 659.0, 784.0, 1047.0};
                             for (int i = 0; i < 4; ++i) {
                                 // Later notes are shortened by their delay so that all end with
                                 // the clip: the last starts at 0.27 and gets 1.03, again 1.3. A
                                 // new clip length must be changed here as well as in effect().
                                 s.tone(i * 0.09, 1.3 - i * 0.09, notes[i], 0.3, 3.5, 2.0);
                             }
                         });
                     }});
    clips.push_back({"Sfx/Fire", [] {
                         return effect(1.5, [](Synth& s) {
                             s.noise(0.0, 1.5, 0.35, 0.85, 1.5);
                             for (int i = 0; i < 9; ++i) {
                                 // Nine short bursts over the steady noise, from 0.1 to 1.3 s; the
                                 // last is over at 1.34, inside the 1.5 s clip.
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
                                 // The pitch alternates between 110 and 116 every quarter second,
                                 // and 0.26 against a step of 0.25 makes neighbours overlap
                                 // slightly.
                                 s.tone(i * 0.25, 0.26, 110.0 + (i % 2) * 6.0, 0.3, 0.0);
                             }
                             s.tone(0.0, 2.5, 330.0, 0.08, 0.0);
                         });
                     }});
    // The characters' steps, wing beats and hop, at the lengths their animation expects.
    for (int i = 1; i <= 3; ++i) {
        // Captures i by value because the recipe is called after the loop has ended, when a
        // reference would dangle. The names run from Footstep1 to Footstep3.
        clips.push_back({"Characters/Footstep" + std::to_string(i), [i] {
                             return effect(0.3, [i](Synth& s) {
                                 // The variants differ in this one value alone: 0.92, 0.94 and
                                 // 0.96.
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
    // The rhythm calibration's click track: four clicks 0.6 s apart, the first at 0.6 s.
    clips.push_back({"Sfx/RhythmBeats", [] {
                         return effect(3.0, [](Synth& s) {
                             for (int beat = 1; beat <= 4; ++beat) {
                                 // Counting from 1 gives the silent lead-in; the clicks fall at
                                 // 0.6, 1.2, 1.8 and 2.4 s.
                                 s.tone(0.6 * beat, 0.06, 1500.0, 0.5, 50.0);
                             }
                         });
                     }});
    clips.push_back(
        {"Sfx/NoteHit",
         [] { return effect(0.3, [](Synth& s) { s.tone(0.0, 0.3, 1047.0, 0.4, 10.0, 2.0); }); }});
    clips.push_back(
        {"Sfx/NoteMiss",
         [] { return effect(0.35, [](Synth& s) { s.sweep(0.0, 0.3, 300.0, 150.0, 0.4); }); }});
    // A challenge answered: two bright rising notes for right, a low falling buzz for wrong.
    clips.push_back({"Sfx/AnswerRight", [] {
                         return effect(0.6, [](Synth& s) {
                             s.tone(0.0, 0.25, 784.0, 0.4, 6.0, 2.0);
                             s.tone(0.12, 0.45, 1175.0, 0.4, 5.0, 2.0);
                         });
                     }});
    clips.push_back(
        {"Sfx/AnswerWrong",
         [] { return effect(0.5, [](Synth& s) { s.sweep(0.0, 0.45, 260.0, 130.0, 0.35); }); }});
    // A locked chapter card pressed: two dull knocks of a latch that does not give.
    clips.push_back({"Sfx/Locked", [] {
                         return effect(0.3, [](Synth& s) {
                             s.tone(0.0, 0.07, 180.0, 0.5, 40.0);
                             // The first knock is over at 0.07, so 0.04 s of silence keeps the two
                             // apart.
                             s.tone(0.11, 0.07, 150.0, 0.5, 40.0);
                         });
                     }});
    return clips;
}

}  // namespace soundgen
