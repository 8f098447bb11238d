#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "tests/TestFolder.h"
#include "tools/soundgen/OggFile.h"
#include "tools/soundgen/ScoreParser.h"
#include "tools/soundgen/ScoreRenderer.h"

namespace soundgen::testing {
namespace {

// A string chord that rings to the end of the bar and beyond, after a beat of rest. At this
// tempo a beat is 24000 frames, a multiple of the synthesizer's 64-frame blocks, so two passes
// strike their notes on the same block positions.
constexpr const char* kChord =
    "tempo 110.25\npart pad program 48 reverb 100\nsection A\npad | r:q C4+E4+G4:h. |\n";

std::vector<float> render(const std::string& text) {
    std::string error;
    const std::optional<Score> score = ScoreParser::parse(text, "chord.notes", error);
    EXPECT_TRUE(score) << error;
    std::optional<std::vector<float>> samples =
        score ? ScoreRenderer::render(*score, TANDEM_SOUND_FONT, error) : std::nullopt;
    EXPECT_TRUE(samples) << error;
    return samples.value_or(std::vector<float>{});
}

// How far a stretch of one rendering is from the same stretch of another, after matching their
// loudness (each rendering is scaled to the same loudness on its own): 0 for the same sound, 1
// for silence where the other sounds.
double residual(const std::vector<float>& a, std::size_t fromA, const std::vector<float>& b,
                std::size_t fromB, std::size_t count) {
    double ab = 0.0;
    double bb = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        ab += static_cast<double>(a[fromA + i]) * b[fromB + i];
        bb += static_cast<double>(b[fromB + i]) * b[fromB + i];
    }
    const double gain = ab / bb;
    double error = 0.0;
    double energy = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double d = a[fromA + i] - gain * b[fromB + i];
        error += d * d;
        energy += static_cast<double>(a[fromA + i]) * a[fromA + i];
    }
    return energy > 0.0 ? std::sqrt(error / energy) : 1.0;
}

// Played over and over, the one-bar clip sounds like the bar played on: the chord that rings
// past the end is heard over the rest at the start, as it is when the bar is played twice, and
// the end runs into the start without a jump.
TEST(ScoreRendererTest, ALoopJoinsItsStartLikeTheMusicPlayedOn) {
    const std::vector<float> once = render(kChord);
    const std::vector<float> twice = render(std::string(kChord) + "form A A\n");
    constexpr std::size_t kBeatSamples = 24000 * ScoreRenderer::kChannels;
    ASSERT_EQ(once.size(), 4 * kBeatSamples);
    ASSERT_EQ(twice.size(), 2 * once.size());
    EXPECT_LT(residual(once, 0, twice, once.size(), kBeatSamples), 0.1);

    float peak = 0.0f;
    float largestStep = 0.0f;
    for (std::size_t i = 0; i < once.size(); ++i) {
        peak = std::max(peak, std::fabs(once[i]));
        if (i >= ScoreRenderer::kChannels) {
            largestStep =
                std::max(largestStep, std::fabs(once[i] - once[i - ScoreRenderer::kChannels]));
        }
    }
    EXPECT_GT(peak, 0.3f);
    EXPECT_LT(peak, 1.0f);
    for (std::size_t channel = 0; channel < ScoreRenderer::kChannels; ++channel) {
        EXPECT_LE(std::fabs(once[channel] - once[once.size() - ScoreRenderer::kChannels + channel]),
                  largestStep);
    }
}

TEST(ScoreRendererTest, TheOggClipKeepsEveryFrame) {
    const std::vector<float> samples = render(kChord);
    const engine::testing::TestFolder folder;
    const std::filesystem::path file = folder / "Chord.ogg";
    std::string error;
    ASSERT_TRUE(writeOgg(file.string(), samples, ScoreRenderer::kChannels, ScoreRenderer::kRate,
                         0.3, error))
        << error;
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
    sf_close(sound);
    EXPECT_EQ(info.frames, 4 * 24000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, ScoreRenderer::kRate);
}

TEST(ScoreRendererTest, AMissingSoundFontIsReported) {
    std::string error;
    const std::optional<Score> score = ScoreParser::parse(kChord, "chord.notes", error);
    ASSERT_TRUE(score) << error;
    EXPECT_FALSE(ScoreRenderer::render(*score, "/nonexistent/font.sf2", error));
    EXPECT_NE(error.find("/nonexistent/font.sf2"), std::string::npos) << error;
}

}  // namespace
}  // namespace soundgen::testing
