/*
 * Holds the note files against the clips rendered from them, with gameTracks as the list of what
 * has to exist. Each note file is parsed, struck off that list and compared with the Ogg clip of
 * the same name; what is left on the list at the end is reported. The clips have to be generated
 * before the test runs.
 */
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "tools/soundgen/ScoreParser.h"
#include "tools/soundgen/ScoreRenderer.h"

namespace soundgen::testing {
namespace {

namespace fs = std::filesystem;

// Every track the game plays, with the tempo the rhythm challenge counts its beats at (0: any).
std::map<std::string, double> gameTracks() {
    std::map<std::string, double> tracks{{"Menu", 0},
                                         {"FlowerOfLife", 115},
                                         {"WoodlandEntrance", 82},
                                         {"ForgottenForest", 71},
                                         {"DeepWhispering", 88},
                                         {"WispsStory", 135},
                                         {"PeacefulNight", 101},
                                         {"YggdrasilFragment", 85},
                                         {"AsleepUnicorns", 78},
                                         {"WhiteDeer", 108},
                                         {"FireflyForest", 97}};
    // Gives Chapter01 to Chapter15, with the zero in front that the file names need.
    for (int i = 1; i <= 15; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Chapter%02d", i);
        tracks[name] = 0;
    }
    return tracks;
}

// The note files in data/music and the clips the build made of them agree: every track is
// there, at its tempo, and its clip lasts exactly its bars.
TEST(GeneratedMusicTest, EveryTrackIsWrittenAndRenderedAtItsLength) {
    std::map<std::string, double> missing = gameTracks();
    const fs::path notes = fs::path(TANDEM_CONTENT_DIR) / "music";
    const fs::path clips = fs::path(TANDEM_GENERATED_CONTENT_DIR) / "audio" / "Music";
    for (const auto& entry : fs::directory_iterator(notes)) {
        if (entry.path().extension() != ".notes") {
            continue;
        }
        const std::string track = entry.path().stem().string();
        std::string error;
        const std::optional<Score> score = ScoreParser::parseFile(entry.path().string(), error);
        ASSERT_TRUE(score) << error;
        // The name is looked up among tracks not yet seen, so a note file the game does not list
        // stops the test.
        const auto wanted = missing.find(track);
        ASSERT_NE(wanted, missing.end()) << track << " is no track of the game";
        if (wanted->second > 0) {
            EXPECT_EQ(score->tempo, wanted->second) << track;
        }
        missing.erase(wanted);
        EXPECT_GE(score->seconds(), 20.0) << track;

        // libsndfile wants the format field to be zero when a file is opened for reading.
        SF_INFO info{};
        SNDFILE* clip = sf_open((clips / (track + ".ogg")).c_str(), SFM_READ, &info);
        ASSERT_NE(clip, nullptr) << track << ": " << sf_strerror(nullptr);
        sf_close(clip);
        // A frame holds one sample for each channel, so the count is the same for mono and stereo.
        // It has to match exactly, without a tolerance.
        EXPECT_EQ(info.frames, ScoreRenderer::frames(*score)) << track;
        EXPECT_EQ(info.channels, ScoreRenderer::kChannels) << track;
    }
    for (const auto& [track, tempo] : missing) {
        ADD_FAILURE() << "no note file for " << track;
    }
}

}  // namespace
}  // namespace soundgen::testing
