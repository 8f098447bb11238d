#pragma once

#include <string>
#include <vector>

namespace soundgen {

// A piece of music as note data: parts played by General MIDI instruments, on one timeline
// counted in ticks (kTicksPerBeat to a beat, a beat being a quarter note). The piece loops: its
// end joins its start.
struct Score {
    static constexpr int kTicksPerBeat = 48;

    // One sounding chord: keys (MIDI note numbers) struck together and held for a length.
    struct Note {
        int start = 0;
        int length = 0;
        std::vector<int> keys;
        int velocity = 0;
    };

    // One instrument and what it plays. Drum parts play the General MIDI percussion map
    // (key 36 a kick, 38 a snare, 42 a closed hi-hat, ...) with drum kit `program`.
    struct Part {
        std::string name;
        bool drums = false;
        int program = 0;   // General MIDI program 0..127, or the drum kit
        int volume = 100;  // channel volume 0..127
        int pan = 0;       // -100 (left) .. 100 (right)
        int reverb = 40;   // reverb send 0..127
        std::vector<Note> notes;
    };

    double tempo = 0.0;  // beats per minute
    int beatsPerBar = 4;
    // Where the second eighth of each beat falls, as a fraction of the beat: 0.5 plays straight,
    // up to 0.75 a hard swing.
    double swing = 0.5;
    int ticks = 0;  // the length of the whole piece
    std::vector<Part> parts;

    double beatSeconds() const { return 60.0 / tempo; }
    double seconds() const { return ticks * beatSeconds() / kTicksPerBeat; }
    // The moment of a tick in seconds, with the swing applied.
    double secondsAt(int tick) const {
        const int beat = tick / kTicksPerBeat;
        const double within = static_cast<double>(tick % kTicksPerBeat) / kTicksPerBeat;
        const double swung =
            within < 0.5 ? within * swing / 0.5 : swing + (within - 0.5) * (1.0 - swing) / 0.5;
        return (beat + swung) * beatSeconds();
    }
};

}  // namespace soundgen
