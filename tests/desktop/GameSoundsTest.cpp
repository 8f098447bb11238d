#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/EngineComponents.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Platform.h"

#include "game/GameComponents.h"

namespace engine::testing {
namespace {

const std::filesystem::path kContent = TANDEM_CONTENT_DIR;

// Every scene of the game builds, so every clip it names can be loaded; and every clip that data
// describes only by its length has a generated sound beside it, so nothing the game plays is
// silent on a sound device.
TEST(GameSoundsTest, EveryClipTheGameNamesHasASoundFile) {
    Platform::setContentPath(kContent.string());
    AudioClip::clearCache();
    registerEngineComponents();
    game::registerGameComponents();
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "scenes")) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "scenes.json") {
            continue;
        }
        const SceneBuilder::Result built = SceneBuilder::buildSceneFile(entry.path().string());
        EXPECT_TRUE(built.ok()) << entry.path() << ": " << (built.error ? built.error->text() : "");
        ++scenes;
    }
    EXPECT_GT(scenes, 0);
    int placeholders = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / "audio")) {
        if (entry.path().extension() == ".json") {
            std::filesystem::path sound = entry.path();
            sound.replace_extension(".wav");
            EXPECT_TRUE(std::filesystem::exists(sound)) << sound << " is not generated";
            ++placeholders;
        }
    }
    EXPECT_GT(placeholders, 0);
    AudioClip::clearCache();
}

TEST(GameSoundsTest, GeneratedClipsKeepTheLengthsTheGameExpects) {
    Platform::setContentPath(kContent.string());
    AudioClip::clearCache();
    struct Case {
        const char* path;
        float seconds;
    };
    for (const Case& c : {Case{"Characters/Footstep1", 0.3f}, Case{"Characters/WingBeat2", 0.2f},
                          Case{"Characters/BirdHop", 0.4f}, Case{"Music/FlowerOfLife", 60.0f},
                          Case{"Music/Chapter15", 48.0f}}) {
        std::string error;
        const AudioClipRef clip = AudioClip::load(c.path, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3f) << c.path;
    }
    AudioClip::clearCache();
}

}  // namespace
}  // namespace engine::testing
