/*
 * Checks which track each scene gets and how long the music objects live. The table test covers
 * the choice by scene name alone; the others load scenes and follow object ids and playing
 * positions, which show whether a track went on or began again. Chapter music lasts through
 * chapters and ends in a menu scene, menu music does the reverse, and the swaps are made on a
 * physics tick, so the tests run frames after a load before judging them.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"

#include "game/ambience/DontDestroyDayCycle.h"
#include "game/ambience/DontDestroyGameMusic.h"
#include "game/ambience/DontDestroyMusicMenu.h"
#include "game/ambience/PlaylistManager.h"

#include "tests/game/ambience/AmbienceFixture.h"

namespace game::testing {
namespace {

// Numbers below ten get a leading zero, as the scene names have it: 3 gives "Chapter 03", 12 gives
// "Chapter 12".
std::string chapter(int number) {
    return std::string("Chapter ") + (number < 10 ? "0" : "") + std::to_string(number);
}

TEST(TrackTable, TheChaptersRunThroughTheFifteenTracksInTurn) {
    std::vector<std::string> order{"Tutorial 01", "Tutorial 02", "Tutorial 03"};
    for (int number = 1; number <= 33; ++number) {
        order.push_back(chapter(number));
    }
    // The three tutorials come first, so Chapter 12 is at index 14 and plays track 14, and Chapter
    // 13 at index 15 wraps round to track 0.
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(PlaylistManager::ChooseClip(order[i]), static_cast<int>(i % 15)) << order[i];
    }
    for (const char* unlisted : {"Tutorial 04", "Chapter 34", "Menu", "SelectStage",
                                 "Companion Store", "chapter 13", "Chapter 1", "Chapter 12 ", ""}) {
        // Names must match exactly: another case, a missing zero or a trailing space falls back to
        // track 0, just as a scene outside the table does.
        EXPECT_EQ(PlaylistManager::ChooseClip(unlisted), 0) << '"' << unlisted << '"';
    }
}

class MusicTest : public AmbienceFixture {
protected:
    engine::AudioSource* chapterMusic() const { return source("GameMusicAudio"); }
    engine::AudioSource* menuMusic() const { return source("MenuMusic"); }
    // Reads the animator's parameter, not the volume; it is true from the start of a track until
    // the fade is over.
    bool fading() const {
        return all("GameMusicAudio").front()->getComponent<engine::Animator>()->getBool("fadeOut");
    }
};

TEST_F(MusicTest, ASceneChangeStartsItsTrackFromTheBeginningOnTheNextPhysicsTick) {
    open("Chapter 12");
    frames(1);
    ASSERT_NE(chapterMusic(), nullptr);
    EXPECT_EQ(clipOf(chapterMusic()), "Chapter15");
    EXPECT_TRUE(chapterMusic()->isPlaying());
    EXPECT_TRUE(chapterMusic()->loop());
    const engine::ObjectId kept = all("GameMusicAudio").front()->id();
    // Twelve seconds outlast the ten of the fade and leave the track well advanced, so a restart
    // in the next chapter is plain to see.
    seconds(12.0f);
    EXPECT_GT(chapterMusic()->time(), 11.0f);
    EXPECT_FALSE(fading()) << "the fade ends ten seconds after the start";

    load("Chapter 13");
    ASSERT_EQ(all("GameMusicAudio").size(), 1u) << "the new chapter's copy removed itself";
    EXPECT_EQ(all("GameMusicAudio").front()->id(), kept);
    EXPECT_EQ(all("GameMusicAudio").front()->transform().parent(), nullptr);
    // The load alone does not change the clip; the playlist notices the new scene's name on the
    // tick in this frame.
    frames(1);
    EXPECT_EQ(clipOf(chapterMusic()), "Chapter01") << "Chapter 13 plays track 0";
    EXPECT_LT(chapterMusic()->time(), 0.05f);
    EXPECT_TRUE(fading());
    EXPECT_EQ(all("GameMusicAudio").front()->getComponent<PlaylistManager>()->actualScene,
              "Chapter 13");
}

TEST_F(MusicTest, ReloadingTheChapterKeepsTheTrackGoing) {
    open("Chapter 12");
    seconds(3.0f);
    const float before = chapterMusic()->time();
    // The scene's name is the same as before, so there is no change to act on and the position has
    // to keep growing.
    load("Chapter 12");
    frames(2);
    ASSERT_NE(chapterMusic(), nullptr);
    EXPECT_EQ(clipOf(chapterMusic()), "Chapter15");
    EXPECT_GT(chapterMusic()->time(), before);
}

TEST_F(MusicTest, OneMenuMusicPlaysOnAcrossTheMenuScenesAndGoesInAChapter) {
    open("Menu");
    frames(1);
    ASSERT_NE(menuMusic(), nullptr);
    const engine::ObjectId kept = all("MenuMusic").front()->id();
    // Carried from scene to scene, so each one is compared with the position reached in the one
    // before it.
    float last = menuMusic()->time();
    for (const char* scene : {"SelectStage", "Companion Store", "Menu"}) {
        load(scene);
        frames(3);
        ASSERT_EQ(all("MenuMusic").size(), 1u) << scene;
        EXPECT_EQ(all("MenuMusic").front()->id(), kept) << scene;
        EXPECT_GT(menuMusic()->time(), last) << scene << ": it did not start again";
        last = menuMusic()->time();
    }

    load("Tutorial 01");
    EXPECT_EQ(all("MenuMusic").size(), 1u) << "until the chapter's first physics tick";
    frames(1);
    EXPECT_EQ(all("MenuMusic").size(), 0u) << "gone on the chapter's first physics tick";
    EXPECT_FALSE(DontDestroyMusicMenu::instance);
    EXPECT_EQ(clipOf(chapterMusic()), "Chapter01");

    // The next menu scene makes a new one.
    load("Menu");
    ASSERT_EQ(all("MenuMusic").size(), 1u);
    // The object differs from the first one, which shows that the old music was destroyed and not
    // merely hidden.
    EXPECT_NE(all("MenuMusic").front()->id(), kept);
}

// However a chapter is left for a menu scene (an exit or the final cutscene, not only the in-game
// menu's quit), its music and cycle end there, and the menu's music plays alone.
TEST_F(MusicTest, TheChapterMusicAndCycleEndWhenAMenuSceneIsActive) {
    open("Menu");
    frames(1);
    // Starting in a menu scene must not bring chapter music into being at all.
    EXPECT_TRUE(all("GameMusicAudio").empty());
    for (const char* menu : {"Menu", "SelectStage", "Companion Store"}) {
        // Every round opens the chapter afresh, as the round before ended with its music and cycle
        // destroyed.
        open("Chapter 12");
        frames(1);
        ASSERT_NE(chapterMusic(), nullptr);
        load(menu);
        frames(2);  // a physics tick
        EXPECT_TRUE(all("GameMusicAudio").empty()) << menu;
        EXPECT_TRUE(all("DayNight").empty()) << menu;
        // The static instances must be cleared along with the objects; a stale one could make the
        // next chapter's copy take itself for a duplicate.
        EXPECT_FALSE(DontDestroyGameMusic::instance) << menu;
        EXPECT_FALSE(DontDestroyDayCycle::instance) << menu;
        ASSERT_EQ(all("MenuMusic").size(), 1u) << menu;
    }
    // The next chapter starts its own again.
    load("Chapter 13");
    frames(1);
    ASSERT_NE(chapterMusic(), nullptr);
    EXPECT_EQ(clipOf(chapterMusic()), "Chapter01");
}

}  // namespace
}  // namespace game::testing
