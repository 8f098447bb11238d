#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"

#include "game/flow/ChapterComplete.h"
#include "game/flow/SceneChange.h"

#include "tests/game/flow/ChapterFixture.h"

namespace game::testing {
namespace {

// The exit of a real chapter, built from the chapter exit template: the progress is saved the
// moment the exit is reached; the chime and the flash play; only then the advertisement and the
// load screen.
class ChapterCompleteTest : public ChapterFixture {
protected:
    std::string prepareContent() override { return TANDEM_CONTENT_DIR; }
    ChapterComplete& moment() { return part<ChapterComplete>("Chapter/SceneChange"); }
    float flash() { return part<engine::Canvas>("Chapter/SceneChange/CompleteFlash").alpha(); }
};

TEST_F(ChapterCompleteTest, TheExitSavesAtOnceThenFlashesAndChimesBeforeTheAdAndTheLoad) {
    save({"Tutorial 01"}, 2);
    startChapter("Tutorial 01");
    frames(4);  // the advertisement service has loaded its first ad
    EXPECT_EQ(flash(), 0.0f) << "the flash is clear while the chapter is played";
    engine::Log::clear();

    part<SceneChange>("Chapter/SceneChange").LoadLevel("Tutorial 02");
    EXPECT_EQ(saved().chapters, (StringList{"Tutorial 01", "Tutorial 02"}));
    EXPECT_TRUE(moment().playing());
    const auto& shots = part<engine::AudioSource>("Chapter/SceneChange").oneShots();
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_TRUE(shots.front().clip) << "the chime is among the game's sounds";
    EXPECT_EQ(shots.front().clip->path(), "Sfx/ChapterComplete");

    float brightest = 0.0f;
    int framesToLoad = 0;
    while (!object("Chapter/LoadScreen")->activeSelf() && framesToLoad < 600) {
        EXPECT_FALSE(engine::Log::contains("Showing Ad: Interstitial_Android"))
            << "no advertisement during the moment";
        frames(1);
        brightest = std::max(brightest, flash());
        ++framesToLoad;
    }
    EXPECT_GT(brightest, 0.5f);
    EXPECT_NEAR(framesToLoad / 60.0f, moment().seconds, 0.1f);
    EXPECT_LT(flash(), 0.1f) << "the flash has faded when the load screen shows";
    EXPECT_TRUE(engine::Log::contains("Showing Ad: Interstitial_Android"));

    frames(engine::SceneManager::kBackgroundLoadFrames + 1);
    EXPECT_EQ(activeScene(), "Tutorial 02");
    EXPECT_EQ(saved().chapters, (StringList{"Tutorial 01", "Tutorial 02"}));
}

}  // namespace
}  // namespace game::testing
