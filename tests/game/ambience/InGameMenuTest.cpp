/*
 * Presses the in-game menu's buttons in small test chapters and checks what they do to the music
 * and day cycle that outlive a chapter. Opening the panel leaves both running, the music button
 * mutes without stopping, and quitting destroys both before the menu scene takes over. Restarting
 * or moving on keeps the music but builds a new menu, which has to read its mute state from that
 * music.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include "game/ambience/DontDestroyDayCycle.h"
#include "game/ambience/DontDestroyGameMusic.h"
#include "game/ambience/LightinManagement.h"
#include "game/flow/MenuInGame.h"

#include "tests/game/ambience/AmbienceFixture.h"

namespace game::testing {
namespace {

class InGameMenuTest : public AmbienceFixture {
protected:
    // A missing button ends only this helper, not the test that called it. The press itself must
    // also be accepted.
    void click(const std::string& path) {
        engine::GameObject* button = all(path).empty() ? nullptr : all(path).front();
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->getComponent<engine::Button>()->click()) << path;
    }
    // Fetched on each use, since a quit or a load may have replaced the source; one has to be in
    // the world.
    engine::AudioSource& music() const { return *source("GameMusicAudio"); }
    // The sprite's name is how the tests read which state the button shows the player.
    std::string toggle() const {
        return all("MusicBtn").front()->getComponent<engine::Image>()->sprite();
    }
};

TEST_F(InGameMenuTest, ThePanelOpensWithoutPausingAndTheToggleMutesAndResumes) {
    open("Chapter 12");
    frames(1);
    click("MenuBtn");
    EXPECT_TRUE(all("Panel").front()->activeSelf());
    const float before = music().time();
    const float dayBefore = all("DayNight").front()->getComponent<LightinManagement>()->timeOfDay;
    frames(30);
    EXPECT_GT(music().time(), before) << "the open menu does not pause";
    EXPECT_GT(all("DayNight").front()->getComponent<LightinManagement>()->timeOfDay, dayBefore);

    click("MusicBtn");
    EXPECT_TRUE(music().mute());
    EXPECT_TRUE(music().isPlaying()) << "muted, it plays on silently";
    EXPECT_EQ(toggle(), "Interface/MusicOff");
    // The position is taken while muted and compared after the second press: a source that was
    // paused or started again would not have moved past it.
    const float muted = music().time();
    frames(30);
    click("MusicBtn");
    EXPECT_FALSE(music().mute());
    EXPECT_EQ(toggle(), "Interface/MusicOn");
    EXPECT_GT(music().time(), muted) << "it resumes where it is, not from the start";

    click("CloseBtn");
    EXPECT_FALSE(all("Panel").front()->activeSelf());
}

TEST_F(InGameMenuTest, QuitEndsTheKeptAliveObjectsAndTheMenuPlaysItsOwnMusic) {
    open("Chapter 12");
    frames(1);
    click("MenuBtn");
    click("QuitBtn");
    // No frame has run since the press, so the objects and both static instances must be gone by
    // the time it returns.
    EXPECT_TRUE(all("GameMusicAudio").empty()) << "destroyed at once";
    EXPECT_TRUE(all("DayNight").empty());
    EXPECT_FALSE(DontDestroyGameMusic::instance);
    EXPECT_FALSE(DontDestroyDayCycle::instance);
    frames(1);
    EXPECT_EQ(activeScene(), "Menu");
    ASSERT_NE(source("MenuMusic"), nullptr);
    EXPECT_EQ(clipOf(source("MenuMusic")), "Menu");

    // The next chapter starts a fresh cycle and its music from its own values.
    load("Chapter 13");
    frames(1);
    // 100 s is this chapter's own starting time, and the tolerance covers the frame just run. A
    // surviving cycle would have gone on from Chapter 12's clock.
    EXPECT_NEAR(all("DayNight").front()->getComponent<LightinManagement>()->timeOfDay, 100.0f,
                0.1f);
    EXPECT_EQ(clipOf(source("GameMusicAudio")), "Chapter01");
}

TEST_F(InGameMenuTest, QuitWithoutTheKeptAliveObjectsSkipsThem) {
    open("Chapter 12");
    frames(1);
    // With both objects removed beforehand, the quit finds neither and must still reach the menu
    // scene.
    world->destroyImmediate(*all("GameMusicAudio").front());
    world->destroyImmediate(*all("DayNight").front());
    click("MenuBtn");
    click("QuitBtn");
    frames(1);
    EXPECT_EQ(activeScene(), "Menu");
}

TEST_F(InGameMenuTest, RestartAndTheNextChapterShowTheKeptMusicsMuteState) {
    open("Chapter 12");
    frames(1);
    click("MenuBtn");
    click("MusicBtn");
    ASSERT_TRUE(music().mute());
    // The id tells a rebuilt panel from the old one, as both have the same name.
    const engine::ObjectId panel = all("Panel").front()->id();
    click("RestartBtn");
    frames(2);
    EXPECT_EQ(activeScene(), "Chapter 12");
    ASSERT_EQ(all("Panel").size(), 1u);
    EXPECT_NE(all("Panel").front()->id(), panel) << "a fresh copy of the chapter";
    // The new chapter's menu shows the kept music as it is: muted, and its first press unmutes.
    auto* menu = all("Interface").front()->getComponent<MenuInGame>();
    // The reloaded chapter brings its own music object as well, so the new menu must end up
    // holding the one that was kept.
    EXPECT_EQ(menu->audioSource.get(), &music());
    EXPECT_TRUE(music().mute());
    EXPECT_FALSE(menu->musicIsPlaying);
    EXPECT_EQ(toggle(), "Interface/MusicOff");
    click("MenuBtn");
    click("MusicBtn");
    EXPECT_FALSE(music().mute());
    EXPECT_EQ(toggle(), "Interface/MusicOn");

    // So does the next chapter's.
    click("MusicBtn");
    load("Chapter 13");
    frames(2);
    EXPECT_EQ(toggle(), "Interface/MusicOff");
    EXPECT_TRUE(music().mute());
}

}  // namespace
}  // namespace game::testing
