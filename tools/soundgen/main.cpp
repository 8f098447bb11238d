// soundgen: makes the game's sounds at build time, as Ogg Vorbis clips.
//   soundgen effects AUDIO_FOLDER              every effect sound, under the given audio folder
//   soundgen music NOTES_FILE CLIP SOUND_FONT  one music track, played from its note file
#include <iostream>
#include <string>
#include <vector>

#include "tools/soundgen/Catalogue.h"
#include "tools/soundgen/OggFile.h"
#include "tools/soundgen/ScoreParser.h"
#include "tools/soundgen/ScoreRenderer.h"

namespace {

// Turns the command line into one of two jobs and reports the outcome through the exit code. The
// effects job runs the catalogue's recipes and writes each result as a one-channel clip; the music
// job parses a note file, renders it with a sound font and writes one clip. A failing step leaves
// its message in an error string, which the job prints before returning 1. A command line that
// fits neither form prints the usage and gives 2.
constexpr double kEffectQuality = 0.5;
constexpr double kMusicQuality = 0.3;

int makeEffects(const std::string& folder) {
    // Stops at the first clip that cannot be written; nothing here removes the clips written
    // before it.
    for (const soundgen::ClipRecipe& recipe : soundgen::catalogue()) {
        const soundgen::Synth synth = recipe.make();
        std::string error;
        if (!soundgen::writeOgg(folder + "/" + recipe.path + ".ogg", synth.samples(), 1,
                                soundgen::Synth::kRate, kEffectQuality, error)) {
            std::cerr << "soundgen: " << error << '\n';
            return 1;
        }
    }
    return 0;
}

int makeMusic(const std::string& notes, const std::string& clip, const std::string& soundFont) {
    std::string error;
    const std::optional<soundgen::Score> score = soundgen::ScoreParser::parseFile(notes, error);
    if (!score) {
        // The parser's message is printed bare, whereas later failures get the program name and
        // the notes path in front.
        std::cerr << error << '\n';
        return 1;
    }
    const std::optional<std::vector<float>> samples =
        soundgen::ScoreRenderer::render(*score, soundFont, error);
    // The order of the test matters: after a failed render there are no samples to dereference, so
    // the write is skipped and error still holds the renderer's message.
    if (!samples || !soundgen::writeOgg(clip, *samples, soundgen::ScoreRenderer::kChannels,
                                        soundgen::ScoreRenderer::kRate, kMusicQuality, error)) {
        std::cerr << "soundgen: " << notes << ": " << error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Leaves out the program name, so args[0] is the mode word and the size checks below count it.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "effects") {
        return makeEffects(args[1]);
    }
    if (args.size() == 4 && args[0] == "music") {
        return makeMusic(args[1], args[2], args[3]);
    }
    std::cerr << "usage: soundgen effects AUDIO_FOLDER\n"
                 "       soundgen music NOTES_FILE CLIP SOUND_FONT\n";
    return 2;
}
