#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/openal/DecodedClip.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"

#include "game/GameComponents.h"

#include "tests/ContextFixture.h"

namespace engine::testing {
namespace {

const std::filesystem::path kContent = TANDEM_CONTENT_DIR;
const std::filesystem::path kGenerated = TANDEM_GENERATED_CONTENT_DIR;

std::optional<float> describedLength(const std::filesystem::path& metadata) {
    const Json document =
        Json::parse(FileSystem::readAll(metadata.string()).value_or(""), nullptr, false);
    return document.is_object() && document.contains("length")
               ? std::optional<float>(document["length"].get<float>())
               : std::nullopt;
}

// Every scene of the game builds, so every clip it names can be loaded; and every clip that data
// describes only by its length has a sound the build made, of that length, so nothing the game
// plays is silent on a sound device.
// The game's content with its generated sounds and the game's component types.
class GameSoundsTest : public ContextFixture {
protected:
    ContextSettings settings() override {
        ContextSettings settings;
        settings.contentPath = kContent.string();
        settings.generatedContentPath = kGenerated.string();
        settings.registerTypes = game::registerGameComponents;
        settings.resetState = game::resetGameState;
        return settings;
    }
};

TEST_F(GameSoundsTest, EveryClipTheGameNamesHasASoundFile) {
    int built = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "scenes")) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "scenes.json") {
            continue;
        }
        const SceneBuilder::Result scene = SceneBuilder::buildSceneFile(entry.path().string());
        EXPECT_TRUE(scene.ok()) << entry.path() << ": " << (scene.error ? scene.error->text() : "");
        ++built;
    }
    EXPECT_GT(built, 0);
    int described = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / "audio")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::filesystem::path path = entry.path().lexically_relative(kContent / "audio");
        path.replace_extension();
        std::string error;
        const AudioClipRef clip = AudioClip::load(path.generic_string(), error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->file(), (kGenerated / "audio" / path).string() + ".ogg") << "not generated";
        const std::optional<float> length = describedLength(entry.path());
        ASSERT_TRUE(length) << entry.path();
        EXPECT_NEAR(clip->length(), *length, 1e-3f) << path;
        ++described;
    }
    EXPECT_GT(described, 0);
}

// The sound device decodes the generated Ogg clips: as long as the clip says, and audible.
TEST_F(GameSoundsTest, GeneratedClipsDecodeForTheSoundDevice) {
    struct Case {
        const char* path;
        float seconds;  // 0: as its note file makes it
    };
    for (const Case& c : {Case{"Sfx/Coin", 0.35f}, Case{"Sfx/ButtonClick", 0.08f},
                          Case{"Music/Menu", 0.0f}, Case{"Music/FlowerOfLife", 0.0f}}) {
        std::string error;
        const AudioClipRef clip = AudioClip::load(c.path, error);
        ASSERT_NE(clip, nullptr) << error;
        if (c.seconds > 0.0f) {
            EXPECT_NEAR(clip->length(), c.seconds, 1e-3f) << c.path;
        }
        const std::optional<DecodedClip> decoded = DecodedClip::decode(clip->file(), error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_NEAR(decoded->seconds(), clip->length(), 1e-4) << c.path;
        float peak = 0.0f;
        for (const std::int16_t sample : decoded->samples) {
            peak = std::max(peak, std::fabs(static_cast<float>(sample) / 32768.0f));
        }
        EXPECT_GT(peak, 0.1f) << c.path;
        EXPECT_LT(peak, 1.0f) << c.path;
    }
}

}  // namespace
}  // namespace engine::testing
