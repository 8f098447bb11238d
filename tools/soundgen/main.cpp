// soundgen: writes every clip the game names as a WAV file under the given audio folder.
// Run at build time, whenever the tool itself changes.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <sndfile.h>

#include "tools/soundgen/Catalogue.h"

namespace {

// Writes beside the target, then renames over it, so a stopped build never leaves half a file.
bool writeWav(const std::filesystem::path& path, const soundgen::Synth& synth, std::string& error) {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path temporary = path.string() + ".tmp";
    SF_INFO info{};
    info.samplerate = soundgen::Synth::kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(temporary.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        error = "cannot write " + temporary.string() + ": " + sf_strerror(nullptr);
        return false;
    }
    const auto frames = static_cast<sf_count_t>(synth.samples().size());
    const bool complete = sf_writef_float(file, synth.samples().data(), frames) == frames;
    sf_close(file);
    std::error_code failure;
    if (complete) {
        std::filesystem::rename(temporary, path, failure);
    }
    if (!complete || failure) {
        std::filesystem::remove(temporary, failure);
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen AUDIO_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (const soundgen::ClipRecipe& recipe : soundgen::catalogue()) {
        std::string error;
        if (!writeWav(folder / (recipe.path + ".wav"), recipe.make(), error)) {
            std::cerr << "soundgen: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
