/*
 * Plays the rhythm challenge through a scene built from JSON text: the mage enters the zone, the
 * start button runs a countdown, and the chart then drops notes towards a hit line while the music
 * plays. The chart follows the music's clock, muted at first and restarted aloud at the first hit,
 * and the scoring turns hits and misses into bars, combo and score. Other tests call single parts
 * directly, such as the lane choice, the bars, the labels and the player's timing offset. Most
 * time checks allow 0.021 s, one frame of 0.02 s and a little rounding.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/platform/Settings.h"
#include "engine/render/Light.h"
#include "engine/text/TextLabel.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyActions.h"
#include "engine/ui/KeyTable.h"

#include "game/characters/MovementController.h"
#include "game/puzzles/GameManager.h"
#include "game/puzzles/MusicBPMUtils.h"
#include "game/puzzles/MusicButtonManagement.h"
#include "game/puzzles/RhythmCalibration.h"
#include "game/puzzles/RhythmOffset.h"
#include "game/puzzles/RuneNoteObject.h"
#include "game/puzzles/RuneScroller.h"
#include "game/puzzles/StartMusicPuzzle.h"

#include "tests/game/puzzles/PuzzleFixture.h"

namespace game::testing {
namespace {

constexpr const char* kColours[] = {"green", "blue", "red", "purple"};

// Gives a named member and not a whole object, so it fits only between the braces of "templates".
std::string noteTemplate(const std::string& colour) {
    return R"("Note-)" + colour + R"(": {"name": "Note-)" + colour +
           R"(", "components": [{"type": "UiRect", "size": [50, 50]}, {"type": "BoxCollider2D", "size": [50, 50]}, {"type": "RuneNoteObject", "runeColor": ")" +
           colour + R"("}]})";
}

// Starts switched off, so a label seen later was switched on by the challenge.
std::string label(const std::string& name, const std::string& text = "") {
    return R"({"name": ")" + name +
           R"(", "active": false, "components": [{"type": "UiRect"}, {"type": "TextLabel", "text": ")" +
           text + R"("}]})";
}

// Uses onPressDown rather than onClick, so a rune counts when the button goes down and not when it
// is let go.
std::string runeButton(const std::string& colour, const std::string& method) {
    return R"({"name": "Btn-)" + colour +
           R"(", "active": false, "components": [{"type": "UiRect", "size": [80, 80]}, {"type": "Image"},
              {"type": "Button", "onPressDown": [{"target": "Canvas/Panel#MusicButtonManagement", "method": ")" +
           method + R"("}]}], "children": [{"name": "Detail"}]})";
}

// A rhythm challenge: the station in the world (start zone, scoring, music), the panel on a
// canvas with the chart (hit line 400 pixels below the spawn points), the bars, the labels at
// children 7 to 10 and the rune buttons; the game music; the mage far from the zone.
class RhythmTest : public PuzzleFixture {
protected:
    void build(const std::string& stationFields = "") {
        // stationFields lands directly behind the last field of GameManager and has to begin with
        // a comma when it is not empty. The order of the panel's children matters: the scroller,
        // hit line, bars and four lanes take places 0 to 6, which puts Combo at 7, Multiplier at
        // 8, Score at 9 and BestScore at 10. A new child in front of them would shift these
        // places.
        const std::string document =
            R"({"templates": {)" + noteTemplate("green") + ", " + noteTemplate("blue") + ", " +
            noteTemplate("red") + ", " + noteTemplate("purple") + R"(,
            "HitText": {"name": "HitText", "components": [{"type": "UiRect"}, {"type": "TextLabel", "text": "Hit!"}]}},
          "objects": [
            {"name": "GameMusicAudio", "components": [{"type": "AudioSource", "clip": "Music/Chapter01", "loop": true}]},
            {"name": "Station", "position": [10, 0, 0], "components": [
                {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                {"type": "AudioSource", "clip": "Music/FireflyForest"},
                {"type": "StartMusicPuzzle", "_btnStartMusic": "Canvas/StartMusicBtn", "_background": "Canvas/Background",
                 "_musicPuzzle": "Canvas/Panel", "titlePuzzle": "Canvas/Panel/Title#TextLabel",
                 "btnGreen": "Canvas/Panel/Btn-green", "btnBlue": "Canvas/Panel/Btn-blue",
                 "btnRed": "Canvas/Panel/Btn-red", "btnPurple": "Canvas/Panel/Btn-purple", "progressBar": "Canvas/Panel/Bars"},
                {"type": "GameManager", "theMusic": "Station#AudioSource", "runeScroller": "Canvas/Panel/Scroller#RuneScroller",
                 "_sliderGreen": "Canvas/Panel/Bars/Green#Image", "_sliderRed": "Canvas/Panel/Bars/Red#Image",
                 "_sliderProgress": "Canvas/Panel/Bars", "_resultText": "Canvas/Result#TextLabel",
                 "_btnGreen": "Canvas/Panel/Btn-green#Button", "_btnBlue": "Canvas/Panel/Btn-blue#Button",
                 "_btnRed": "Canvas/Panel/Btn-red#Button", "_btnPurple": "Canvas/Panel/Btn-purple#Button",
                 "_background": "Canvas/Background", "textEffect": "HitText",
                 "scriptsToExecute": ["Reward#Light"])" +
            stationFields + R"(}]},
            {"name": "Reward", "components": [{"type": "Light", "enabled": false}]},
            )" +
            body(
                "Mage", "Player", "[0, 0, 0]",
                R"(, {"type": "Animator"}, {"type": "AnimatorManager"}, {"type": "MovementController"})") +
            R"(,
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "StartMusicBtn", "active": false, "components": [{"type": "UiRect"},
                    {"type": "Button", "onClick": [{"target": "Station#StartMusicPuzzle", "method": "OnclickStartMusicPuzzle"}]}]},
                {"name": "Background", "active": false, "components": [{"type": "UiRect"}, {"type": "Image", "color": [0, 0, 0, 0]}]},
                {"name": "Result", "active": false, "components": [{"type": "UiRect"}, {"type": "TextLabel", "text": "?"}]},
                {"name": "Panel", "active": false, "components": [{"type": "UiRect", "size": [600, 700]},
                    {"type": "MusicButtonManagement", "btnGreen": "Canvas/Panel/Btn-green", "btnBlue": "Canvas/Panel/Btn-blue",
                     "btnRed": "Canvas/Panel/Btn-red", "btnPurple": "Canvas/Panel/Btn-purple"}], "children": [
                    {"name": "Scroller", "components": [{"type": "UiRect"}, {"type": "RuneScroller", "beatTempo": 97,
                        "notes": ["Note-green", "Note-blue", "Note-red", "Note-purple"],
                        "anchors": ["Canvas/Panel/Lane0", "Canvas/Panel/Lane1", "Canvas/Panel/Lane2", "Canvas/Panel/Lane3"]}]},
                    {"name": "HitLine", "tag": "Activator", "components": [{"type": "UiRect", "anchoredPosition": [0, -200], "size": [600, 20]},
                        {"type": "BoxCollider2D", "size": [600, 20]}]},
                    {"name": "Bars", "active": false, "components": [{"type": "UiRect"}], "children": [
                        {"name": "Green", "components": [{"type": "UiRect"}, {"type": "Image", "fillAmount": 0}]},
                        {"name": "Red", "components": [{"type": "UiRect"}, {"type": "Image", "fillAmount": 0}]},
                        {"name": "Staff", "components": [{"type": "UiRect"}, {"type": "Image"}], "children": [{"name": "Detail"}]},
                        {"name": "Detail"}]},
                    {"name": "Lane0", "components": [{"type": "UiRect", "anchoredPosition": [-150, 200]}]},
                    {"name": "Lane1", "components": [{"type": "UiRect", "anchoredPosition": [-50, 200]}]},
                    {"name": "Lane2", "components": [{"type": "UiRect", "anchoredPosition": [50, 200]}]},
                    {"name": "Lane3", "components": [{"type": "UiRect", "anchoredPosition": [150, 200]}]},
                    )" +
            label("Combo") + ", " + label("Multiplier", "x1") + ", " + label("Score") + ", " +
            label("BestScore") + ", " + label("Title") + ", " +
            runeButton("green", "OnclickRuneGreenBtnDown") + ", " +
            runeButton("blue", "OnclickRuneBlueBtnDown") + ", " +
            runeButton("red", "OnclickRuneRedBtnDown") + ", " +
            runeButton("purple", "OnclickRunePurpleBtnDown") + R"(]}]}]})";
        engine::SceneBuilder::Result built =
            engine::SceneBuilder::buildScene(engine::Json::parse(document), "Rhythm.json");
        ASSERT_TRUE(built.ok()) << built.error->text();
        world->adopt(std::move(built.roots));
        steps(1);
    }

    GameManager& scoring() { return part<GameManager>("Station"); }
    RuneScroller& chart() { return part<RuneScroller>("Canvas/Panel/Scroller"); }
    StartMusicPuzzle& entry() { return part<StartMusicPuzzle>("Station"); }
    MusicButtonManagement& runes() { return part<MusicButtonManagement>("Canvas/Panel"); }
    engine::AudioSource& music() { return part<engine::AudioSource>("Station"); }
    std::string text(const std::string& path) { return part<engine::TextLabel>(path).text(); }
    float green() { return part<engine::Image>("Canvas/Panel/Bars/Green").fillAmount(); }
    float red() { return part<engine::Image>("Canvas/Panel/Bars/Red").fillAmount(); }

    // Spawned notes hang under the scroller, so its children are the notes now on the chart.
    std::vector<engine::GameObject*> notes() {
        std::vector<engine::GameObject*> found;
        const engine::Transform& scroller = chart().transform();
        for (std::size_t i = 0; i < scroller.childCount(); ++i) {
            found.push_back(scroller.child(i)->gameObject());
        }
        return found;
    }
    // Walks the mage into the zone, presses the start button and waits out the countdown.
    void startAttempt() {
        moveTo("Mage", {10, 0, 0});
        steps(2);
        ASSERT_TRUE(shown("Canvas/StartMusicBtn"));
        click("Canvas/StartMusicBtn");
        // Waits for the chart's own flag instead of a fixed time, then runs one more frame so that
        // the chart has moved at least once.
        while (!chart().hasStarted) {
            steps(1);
        }
        steps(1);
    }
    // Presses the rune button of every note that overlaps the hit line, as a player would.
    void pressOverlappingNotes() {
        // Presses one button at most and then returns, so a single call cannot hit notes in two
        // lanes. Notes already hit are passed over although they may still overlap the line.
        for (engine::GameObject* note : notes()) {
            const auto* rune = note->getComponent<RuneNoteObject>();
            if (rune != nullptr && rune->canBePressed && !rune->hitted()) {
                ASSERT_TRUE(part<engine::Button>("Canvas/Panel/Btn-" + rune->runeColor).press());
                return;
            }
        }
    }
    // Hits or misses (every `missEvery`-th note is let through) until the attempt is over.
    void playToTheEnd(int missEvery = 0) {
        // A note overlaps the line for several frames, so handled makes sure it is counted once.
        // With missEvery at 3, the notes 3, 6 and 9 are let through; at 0 all of them are pressed.
        int notesSeen = 0;
        std::vector<engine::GameObject*> handled;
        // The second condition is a limit on the world's clock, so an attempt that does not finish
        // still ends the loop.
        while (scoring().startPlaying && engine::Time::time() < 200.0f) {
            for (engine::GameObject* note : notes()) {
                auto* rune = note->getComponent<RuneNoteObject>();
                if (rune == nullptr || !rune->canBePressed || rune->hitted() ||
                    std::find(handled.begin(), handled.end(), note) != handled.end()) {
                    continue;
                }
                handled.push_back(note);
                ++notesSeen;
                if (missEvery == 0 || notesSeen % missEvery != 0) {
                    part<engine::Button>("Canvas/Panel/Btn-" + rune->runeColor).press();
                }
                // At most one new note is dealt with in a frame; another one that overlaps is
                // taken in the next.
                break;
            }
            steps(1);
        }
    }
};

TEST(RuneLanes, NoLaneFollowsItselfAndLaneThreeOnlyFollowsLaneTwo) {
    engine::Random::seed(11);
    int counts[4][4] = {};
    int previous = 0;
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) {
        // The table below fits three equal draws, 0 to 2, where a draw equal to the previous lane
        // moves up by one. After lane 0, the draws 0 and 1 both give lane 1 and the draw 2 gives
        // lane 2, hence two thirds and one third. After lane 2, a draw of 2 gives lane 3, the one
        // way to get there.
        const int lane = RuneScroller::nextLane(previous, engine::Random::range(0, 3));
        ASSERT_NE(lane, previous);
        ASSERT_TRUE(lane != 3 || previous == 2) << "lane 3 after lane " << previous;
        ++counts[previous][lane];
        previous = lane;
    }
    // The odds of each lane after each other one.
    const double expected[4][4] = {{0, 2.0 / 3, 1.0 / 3, 0},
                                   {1.0 / 3, 0, 2.0 / 3, 0},
                                   {1.0 / 3, 1.0 / 3, 0, 1.0 / 3},
                                   {1.0 / 3, 1.0 / 3, 1.0 / 3, 0}};
    // Each row is divided by its own total, because the lanes do not come up equally often. The
    // fixed seed gives the same counts on each run.
    for (int from = 0; from < 4; ++from) {
        const int total = counts[from][0] + counts[from][1] + counts[from][2] + counts[from][3];
        for (int to = 0; to < 4; ++to) {
            EXPECT_NEAR(static_cast<double>(counts[from][to]) / total, expected[from][to], 0.03)
                << from << " -> " << to;
        }
    }
}

// Each rhythm track's note file plays at the tempo of the table.
TEST(MusicTempos, TheTableMatchesTheRhythmTracks) {
    const MusicBPMUtils tempos;
    const std::pair<const char*, float> tracks[] = {{"FlowerOfLife", tempos.FlowerOfLife},
                                                    {"WoodlandEntrance", tempos.WoodlandEntrance},
                                                    {"ForgottenForest", tempos.ForgottenForest},
                                                    {"DeepWhispering", tempos.DeepWhispering},
                                                    {"WispsStory", tempos.WispsStory},
                                                    {"PeacefulNight", tempos.PeacefulNight},
                                                    {"YggdrasilFragment", tempos.YggdrasilFragment},
                                                    {"AsleepUnicorns", tempos.AsleepUnicorns},
                                                    {"WhiteDeer", tempos.WhiteDeer},
                                                    {"FireflyForest", tempos.FireflyForest}};
    for (const auto& [track, tempo] : tracks) {
        // Reads the tempo from the first line that begins with "tempo ", whose six characters are
        // cut off before the number. A file without such a line leaves written at 0 and fails the
        // comparison.
        std::ifstream notes(std::string(TANDEM_CONTENT_DIR) + "/music/" + track + ".notes");
        ASSERT_TRUE(notes) << track;
        std::string line;
        float written = 0.0f;
        while (std::getline(notes, line)) {
            if (line.rfind("tempo ", 0) == 0) {
                written = std::stof(line.substr(6));
                break;
            }
        }
        EXPECT_EQ(written, tempo) << track;
    }
}

TEST_F(RhythmTest, ChartLeadsInMutedRestartsTheMusicAtTheFirstHitAndStopsALeadInBeforeTheEnd) {
    build();
    startAttempt();
    EXPECT_TRUE(music().isPlaying());
    EXPECT_TRUE(music().mute()) << "the lead-in plays silently";
    // Seconds per beat at 97 beats a minute, about 0.619.
    const float interval = 60.0f / 97.0f;
    // Notes come one beat of music apart, each into a lane of its own, one per frame at most.
    std::vector<float> spawnTimes;
    std::size_t known = 0;
    // Runs up to the first hit. No note has been removed before that, so the number of notes can
    // only stay or grow by one per frame, and growth marks a spawn.
    while (!chart().notes.empty() && !scoring().hitFirstTime) {
        steps(1);
        const std::size_t now = notes().size();
        ASSERT_LE(now, known + 1);
        if (now > known) {
            spawnTimes.push_back(music().time());
        }
        known = now;
        pressOverlappingNotes();
    }
    ASSERT_GE(spawnTimes.size(), 2u);
    EXPECT_NEAR(spawnTimes[1] - spawnTimes[0], interval, 0.021f);
    // The restart of the music is checked one frame after the hit, so its time may already be a
    // little above zero.
    steps(1);
    EXPECT_FALSE(music().mute());
    EXPECT_LT(music().time(), 0.05f) << "the audible music starts from its beginning";
    const float leadIn = chart().lastTimeMock;
    // 400 pixels of fall at 97 pixels a second after a beat's wait.
    EXPECT_NEAR(leadIn, interval + (400.0f - 35.0f) / 97.0f, 0.1f);

    float lastSpawn = 0.0f;
    std::size_t previous = notes().size();
    while (scoring().startPlaying && music().isPlaying()) {
        pressOverlappingNotes();
        steps(1);
        // Hit notes leave the chart, so the count is compared with the previous frame and not with
        // the highest one so far.
        if (notes().size() > previous) {
            lastSpawn = music().time();
        }
        previous = notes().size();
    }
    // Spawning has to stop one lead-in before the clip ends, but not more than a beat earlier than
    // that. With a clip of 60 s and a lead-in of 4.38 s, the last note would come between about
    // 55.00 s and 55.62 s.
    const float length = music().clip()->length();
    EXPECT_LE(lastSpawn, length - leadIn + 0.021f);
    EXPECT_GT(lastSpawn, length - leadIn - interval - 0.021f);
}

// The first note comes one beat of music after the chart starts, later by the player's offset.
TEST_F(RhythmTest, TheRhythmOffsetDelaysTheChartAgainstTheMusicAndStaysWithinItsLimits) {
    // Stored milliseconds and the delay they cause in seconds. A negative offset brings the chart
    // forward, and 900 is held at the limit of 200.
    const std::pair<int, float> cases[] = {{0, 0.0f}, {150, 0.15f}, {-80, -0.08f}, {900, 0.2f}};
    for (const auto& [stored, delay] : cases) {
        SCOPED_TRACE(stored);
        restart();
        // Written after the restart and before the scene is built, so the chart finds it when it
        // starts.
        engine::Settings::setInt(RhythmOffset::kKey, stored);
        build();
        startAttempt();
        while (notes().empty()) {
            steps(1);
        }
        // With 150 stored, the first note is due at 0.619 + 0.15, or about 0.769 s of music.
        EXPECT_NEAR(music().time(), 60.0f / 97.0f + delay, 0.021f);
    }
    restart();
    engine::Settings::deleteKey(RhythmOffset::kKey);
    adopt(
        R"([{"name": "Row", "components": [{"type": "RhythmOffset", "valueLabel": "Label#TextLabel"}]},
              {"name": "Label", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]}])");
    steps(1);
    EXPECT_EQ(text("Label"), "0 ms");
    // One click moves the offset by 10 ms, so 25 clicks would reach 250; the value stops at 200. A
    // single step back then gives 190 ms, which shows that the clicks beyond the limit were not
    // stored up.
    for (int i = 0; i < 25; ++i) {
        part<RhythmOffset>("Row").OnClickLater();
    }
    EXPECT_EQ(text("Label"), "+200 ms");
    EXPECT_EQ(engine::Settings::getInt(RhythmOffset::kKey), 200);
    part<RhythmOffset>("Row").OnClickEarlier();
    EXPECT_FLOAT_EQ(RhythmOffset::seconds(), 0.19f);
}

// Taps on the click track's heard clock: the mean lag behind the four beats becomes the offset.
TEST_F(RhythmTest, TappingAlongTheFourBeatsSetsTheOffsetToTheMeanLag) {
    // Marks a beat without a tap. The comparison with == is exact because the same constant is
    // copied into the cases.
    constexpr float kNoTap = 9.0f;
    struct Case {
        const char* what;
        std::array<float, 4> lags;  // seconds after each beat, kNoTap for none
        int expectedMs;
    };
    // A missed beat is left out of the mean: -20, -40 and -30 give -30. Two taps are too few to
    // count: their mean would be 40, but the stored 50 stays.
    const Case cases[] = {
        {"all 30 ms late", {0.03f, 0.03f, 0.03f, 0.03f}, 30},
        {"early, one beat missed", {-0.02f, kNoTap, -0.04f, -0.03f}, -30},
        {"beyond the limit", {0.25f, 0.25f, 0.25f, 0.25f}, 200},
        {"two taps only", {0.03f, kNoTap, kNoTap, 0.05f}, 50},
    };
    const std::string row = "Menu/Row";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // A starting value that the first three cases must replace and the last one must keep.
        engine::Settings::setInt(RhythmOffset::kKey, 50);
        adopt(
            R"([{"name": "Menu", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
              {"name": "Row", "components": [{"type": "UiRect"}, {"type": "AudioSource", "clip": "Sfx/RhythmBeats"},
                {"type": "RhythmOffset", "valueLabel": "Menu/Row/Value#TextLabel"},
                {"type": "RhythmCalibration", "beats": "Menu/Row#AudioSource", "offset": "Menu/Row#RhythmOffset",
                 "idleLabel": "Menu/Row/Btn/Idle", "tapLabel": "Menu/Row/Btn/Tap"}],
               "children": [{"name": "Value", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
                 {"name": "Btn", "components": [{"type": "UiRect", "size": [100, 40]}, {"type": "Image"},
                   {"type": "Button", "onClick": [{"target": "Menu/Row#RhythmCalibration", "method": "OnClickRhythmTap"}]}],
                  "children": [{"name": "Idle", "components": [{"type": "UiRect"}]},
                               {"name": "Tap", "components": [{"type": "UiRect"}]}]}]}]}])");
        steps(1);
        EXPECT_FALSE(shown(row + "/Btn/Tap"));
        // The first click starts the click track and swaps the labels; the clicks after it are the
        // taps.
        click(row + "/Btn");
        EXPECT_TRUE(shown(row + "/Btn/Tap"));
        const auto& beats = *component<engine::AudioSource>(row);
        float heard = 0.0f;
        for (int beat = 0; beat < 4; ++beat) {
            if (c.lags[beat] == kNoTap) {
                continue;
            }
            // The beats fall at 0.6, 1.2, 1.8 and 2.4 s of the track, so a tap 30 ms late on the
            // second one comes at 1.23 s.
            const float at = 0.6f * static_cast<float>(beat + 1) + c.lags[beat];
            // Splits the wait into whole frames that end exactly on the tap and are no longer than
            // a normal step. For a first tap at 0.63 s this gives 32 frames of about 0.0197 s,
            // since 31.5 is rounded up.
            const int count = static_cast<int>(std::ceil((at - heard) / kStep));
            frames(count, (at - heard) / static_cast<float>(count));
            heard = at;
            ASSERT_NEAR(beats.time(), at, 1e-3f);
            click(row + "/Btn");
        }
        click(row + "/Btn");  // a second tap on the same beat counts once
        // Long enough for the track to end after the last tap; the offset is read only after that.
        seconds(3.0f);
        EXPECT_FALSE(shown(row + "/Btn/Tap"));
        EXPECT_EQ(engine::Settings::getInt(RhythmOffset::kKey), c.expectedMs);
    }
}

TEST_F(RhythmTest, AFrameOfSeveralBeatsGeneratesOneNoteAndKeepsTheRest) {
    build();
    startAttempt();
    chart().beatTempo = 600.0f;  // a beat every 0.1 s of music
    chart().timer = 0.0f;
    const std::size_t before = notes().size();
    // The timer reaches 0.3 s, and one note takes 0.1 s of it, so 0.2 s stays behind. A frame
    // spawns one note at most, even when several beats are due.
    frames(1, 0.3f);
    EXPECT_EQ(notes().size(), before + 1);
    EXPECT_NEAR(chart().timer, 0.2f, 0.001f) << "two more beats wait in the timer";
    // A millisecond is far less than a beat, so this note and the next are paid for by the time
    // left in the timer.
    frames(1, 0.001f);
    EXPECT_EQ(notes().size(), before + 2);
    frames(1, 0.001f);
    EXPECT_EQ(notes().size(), before + 3);
}

TEST_F(RhythmTest, APressStaysPendingForFiveHundredthsAndTheFirstPressClearsALaterOne) {
    build();
    // The panel is switched on by hand, since no attempt runs and the presses are called directly.
    object("Canvas/Panel")->setActive(true);
    steps(1);
    runes().OnclickRuneGreenBtnDown();
    EXPECT_EQ(runes().colorClicked, "green");
    frames(2, 0.01f);
    // Blue comes at 0.02 s. Green's reset is due at 0.05 s and blue's own at 0.07 s, so blue is
    // still set at 0.04 s but gone at 0.06 s.
    runes().OnclickRuneBlueBtnDown();
    frames(2, 0.01f);
    EXPECT_EQ(runes().colorClicked, "blue");
    frames(2, 0.01f);
    EXPECT_EQ(runes().colorClicked, "default") << "the green press's reset clears blue early";
    // Moves on to 0.11 s, past blue's own reset, so that red is cleared by nothing but its own.
    // Red then holds for the 0.04 s checked and is gone after 0.06 s.
    frames(5, 0.01f);
    runes().OnclickRuneRedBtnDown();
    frames(4, 0.01f);
    EXPECT_EQ(runes().colorClicked, "red");
    frames(2, 0.01f);
    EXPECT_EQ(runes().colorClicked, "default");
}

TEST_F(RhythmTest, RuneKeysAndPadButtonsPressTheirRunesOnlyWhileTheButtonsShow) {
    build();
    // The rune buttons are still hidden, so nothing takes the key and the press reports false.
    EXPECT_FALSE(engine::KeyActions::press(engine::Key::D));
    startAttempt();
    const std::pair<engine::Key, const char*> keys[] = {
        {engine::Key::D, "green"},  {engine::Key::F, "blue"},     {engine::Key::J, "red"},
        {engine::Key::K, "purple"}, {engine::Key::PadX, "green"}, {engine::Key::PadY, "purple"}};
    for (const auto& [key, colour] : keys) {
        EXPECT_TRUE(engine::KeyActions::press(key)) << colour;
        EXPECT_EQ(runes().colorClicked, colour);
        // Twice the time a press stays pending, so no reset from one key can clear the colour of
        // the next.
        seconds(0.1f);
    }
}

// Hits ('h') and misses ('m') reported 0.6 s apart, and the fills they leave.
struct BarCase {
    const char* notes;
    float green;
    float red;
};

TEST_F(RhythmTest, BarsMoveByTheTableAsThirtyTwoBitFills) {
    // A hit adds 0.1 to green, or takes 0.1 off red while red is not empty. A miss empties a green
    // bar that has something in it, and otherwise adds 0.2 to red. After two misses, four hits
    // should clear 0.4, but with 32-bit rounding 2 to the power of -26 is left. The fifth hit
    // therefore still goes to red, and the sixth is the first to move green.
    const BarCase cases[] = {
        {"hhhhhhhhhh", 1.0f, 0.0f},
        {"hhhhhhhhhhhh", 1.0f, 0.0f},
        {"hhm", 0.0f, 0.0f},
        {"mm", 0.0f, 0.4f},
        {"mmhhhh", 0.0f, std::ldexp(1.0f, -26)},
        {"mmhhhhh", 0.0f, 0.0f},
        {"mmhhhhhh", 0.1f, 0.0f},
        {"mmmmm", 0.0f, 1.0f},
    };
    build();
    for (const BarCase& c : cases) {
        // Both fills are set back by hand, so all cases can share one scene.
        part<engine::Image>("Canvas/Panel/Bars/Green").setFillAmount(0.0f);
        part<engine::Image>("Canvas/Panel/Bars/Red").setFillAmount(0.0f);
        for (const char* n = c.notes; *n != '\0'; ++n) {
            *n == 'h' ? scoring().NoteHit() : scoring().NoteMissed();
            seconds(0.6f);
        }
        // Compared exactly and without tolerance, because the tiny remainder in red decides where
        // the next hit goes.
        EXPECT_EQ(green(), c.green) << c.notes;
        EXPECT_EQ(red(), c.red) << c.notes;
    }
}

TEST_F(RhythmTest, ComboMultiplierAndScoreAreReadBackFromTheLabels) {
    build();
    startAttempt();
    struct Step {
        const char* status;
        int combo;
        const char* multiplier;
        int score;
    };
    // The multiplier rises at combos of 4, 8 and 12, and a hit adds 15 times the new multiplier.
    // The fourth hit thus adds 30 and makes 75, the eighth adds 45 and makes 210, and the twelfth
    // adds 60 and makes 405. A miss puts combo and multiplier back but keeps the score of 465.
    const Step expected[] = {{"hit", 1, "x1", 15},   {"hit", 2, "x1", 30},   {"hit", 3, "x1", 45},
                             {"hit", 4, "x2", 75},   {"hit", 5, "x2", 105},  {"hit", 6, "x2", 135},
                             {"hit", 7, "x2", 165},  {"hit", 8, "x3", 210},  {"hit", 9, "x3", 255},
                             {"hit", 10, "x3", 300}, {"hit", 11, "x3", 345}, {"hit", 12, "x4", 405},
                             {"hit", 13, "x4", 465}, {"miss", 0, "x1", 465}, {"hit", 1, "x1", 480}};
    for (const Step& s : expected) {
        // Called directly with the status, so the labels are tested without any notes falling.
        scoring().updateComboTxt(s.status);
        EXPECT_EQ(text("Canvas/Panel/Combo"), "Combo\n" + std::to_string(s.combo));
        EXPECT_EQ(text("Canvas/Panel/Multiplier"), s.multiplier) << s.combo;
        EXPECT_EQ(text("Canvas/Panel/Score"), "Score\n" + std::to_string(s.score)) << s.combo;
    }
}

TEST_F(RhythmTest, CountdownReadsInJapaneseThenTheChartStartsAndTheItemsFadeIn) {
    engine::LocalizationService::instance().setCurrentLanguage("Japanese");
    build();
    moveTo("Mage", {10, 0, 0});
    steps(2);
    click("Canvas/StartMusicBtn");
    EXPECT_FALSE(shown("Canvas/StartMusicBtn"));
    EXPECT_TRUE(shown("Canvas/Panel"));
    const double pressed = engine::Time::timeAsDouble();
    // Steps to a time counted from the button press, so the checks below read as one timeline.
    const auto at = [&](double since) {
        while (engine::Time::timeAsDouble() - pressed < since) {
            steps(1);
        }
    };
    // The title changes once a second, so each one is read half a second into its turn, away from
    // the change.
    const std::pair<double, const char*> titles[] = {
        {0.5, "魔法をかけろ"}, {1.5, "3"}, {2.5, "2"}, {3.5, "1"}, {4.5, "GO!"}};
    for (const auto& [since, title] : titles) {
        at(since);
        EXPECT_EQ(text("Canvas/Panel/Title"), title) << since;
        EXPECT_FALSE(chart().hasStarted);
    }
    EXPECT_FLOAT_EQ(part<engine::Image>("Canvas/Background").color().a, 0.8f);
    // The five titles take five seconds, so the chart has just started here.
    at(5.05);
    EXPECT_TRUE(chart().hasStarted);
    EXPECT_FALSE(shown("Canvas/Panel/Title"));
    EXPECT_TRUE(part<engine::AudioSource>("GameMusicAudio").mute());
    EXPECT_EQ(text("Canvas/Panel/Combo"), "コンボ\n0");
    EXPECT_EQ(text("Canvas/Panel/Score"), "スコア\n000");
    EXPECT_EQ(text("Canvas/Panel/BestScore"), "最高のスコア\n000");
    EXPECT_TRUE(shown("Canvas/Panel/BestScore"));
    // The buttons begin to fade in as the chart starts: nearly clear at 5.05 s and fully opaque a
    // second later. Their Detail children are still hidden at that point and are on by 6.55 s.
    EXPECT_LT(part<engine::Image>("Canvas/Panel/Btn-red").color().a, 0.1f);
    at(6.05);
    EXPECT_EQ(part<engine::Image>("Canvas/Panel/Btn-red").color().a, 1.0f);
    EXPECT_FALSE(shown("Canvas/Panel/Btn-red/Detail"));
    at(6.55);
    EXPECT_TRUE(shown("Canvas/Panel/Btn-red/Detail"));
    EXPECT_TRUE(shown("Canvas/Panel/Bars/Staff/Detail"));
}

TEST_F(RhythmTest, AWonChartKeepsTheBestScoreOnlyWhenHigherAndOpensTheWay) {
    struct Case {
        const char* stored;
        const char* kept;
    };
    // A null kept means that the score just made is expected in the settings. The other stored
    // score is higher than the chart can bring, so it has to stay.
    const Case cases[] = {{"", nullptr}, {"99999", "99999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        restart();
        // Writes the setting only when the case has a score, so the first case starts with nothing
        // stored.
        if (*c.stored != '\0') {
            engine::Settings::setString(GameManager::bestScoreKey(""), c.stored);
        }
        build();
        startAttempt();
        playToTheEnd();
        // Leaves time for what follows the end of the chart before the reward and the settings are
        // read.
        seconds(4.0f);
        EXPECT_TRUE(part<engine::Light>("Reward").enabled());
        // The station switches itself off after a win, so its zone cannot offer the challenge
        // again.
        EXPECT_FALSE(object("Station")->activeSelf());
        const std::string score =
            std::to_string(GameManager::labelNumber(text("Canvas/Panel/Score")));
        // The label holds a caption, a line break and the number, so labelNumber is used to get
        // the score out of it.
        EXPECT_GT(GameManager::labelNumber(text("Canvas/Panel/Score")), 1000);
        EXPECT_EQ(engine::Settings::getString(GameManager::bestScoreKey("")),
                  c.kept != nullptr ? c.kept : score);
    }
}

TEST_F(RhythmTest, AMissOnAFullRedBarEndsTheAttemptAtOnceAndTheMageMayTryAgain) {
    build();
    startAttempt();
    EXPECT_FALSE(part<MovementController>("Mage").enabled());
    // Let every note through: five misses fill the red bar, the sixth ends the attempt.
    while (!scoring().hitFirstTime || music().isPlaying()) {
        steps(1);
        // Limits the wait on the world's clock, so an attempt that never fails ends the test here.
        ASSERT_LT(engine::Time::time(), 120.0f);
    }
    // Five misses of 0.2 fill the bar exactly. The sixth has no room left and ends the attempt
    // without raising the fill.
    EXPECT_EQ(red(), 1.0f);
    EXPECT_EQ(text("Canvas/Panel/Combo"), "Combo\n0");
    steps(1);
    // Looks for the name that spawned copies carry, so other children of the scroller would not
    // count as leftovers.
    for (engine::GameObject* note : notes()) {
        EXPECT_EQ(note->name().find("Clone"), std::string::npos) << "spawned notes go at once";
    }
    // The result shows dots for about three seconds after the end, then the verdict for about one
    // more. The checks stand just before and just after the first change, and shortly after the
    // second.
    seconds(2.9f);
    EXPECT_EQ(text("Canvas/Result"), "...");
    seconds(0.2f);
    EXPECT_EQ(text("Canvas/Result"), "You failed, try again");
    seconds(1.0f);
    EXPECT_FALSE(shown("Canvas/Result"));
    EXPECT_EQ(red(), 0.0f);
    EXPECT_TRUE(part<MovementController>("Mage").enabled()) << "the mage moves again";
    EXPECT_FALSE(part<engine::AudioSource>("GameMusicAudio").mute());
    EXPECT_FALSE(part<engine::Light>("Reward").enabled());
    EXPECT_EQ(engine::Settings::getString(GameManager::bestScoreKey("")), "");
    // The mage has not left the zone, so the button has to return without a new entry.
    steps(2);
    EXPECT_TRUE(shown("Canvas/StartMusicBtn")) << "the start button is back for another try";
    click("Canvas/StartMusicBtn");
    while (!chart().hasStarted) {
        steps(1);
    }
    steps(1);
    // Plays the same scene a second time and hits each note, which shows that the failed attempt
    // left nothing behind that stops a win.
    playToTheEnd();
    seconds(4.0f);
    EXPECT_TRUE(part<engine::Light>("Reward").enabled());
}

}  // namespace
}  // namespace game::testing
