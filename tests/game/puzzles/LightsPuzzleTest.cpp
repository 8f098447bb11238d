/*
 * Plays the lamp challenge in a small scene built from JSON text. The start button sets the lamps
 * flaring, each flare adds a colour to correctOrder, the panel then opens, and its colour buttons
 * put icons in a row that is compared with correctOrder once it is full. The tests follow this
 * through the puzzle's public fields, its log lines and the objects shown, and some overwrite
 * correctOrder after the flares to fix the outcome. Time moves in steps of 0.02 s, so the flare
 * and panel times can be checked to within a frame or two.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"

#include "game/GameScriptCommands.h"
#include "game/puzzles/LightsPuzzle.h"
#include "game/puzzles/LightsPuzzleUIController.h"

#include "tests/game/puzzles/PuzzleFixture.h"

namespace game::testing {
namespace {

// A lamp post: its light effect on child 0, the flames on that one's child 0. Particles live
// long enough that every flare of an attempt can still be counted at its end.
std::string lampPost(const std::string& colour) {
    // Thirty seconds is enough for the longest attempt here, whose panel opens about 16.5 s after
    // the click.
    const std::string effect = R"({"type": "ParticleSystem", "startLifetime": 30})";
    return R"({"name": "LampPost-)" + colour +
           R"(", "children": [{"name": "Light", "components": [)" + effect +
           R"(], "children": [{"name": "Flames", "components": [)" + effect + "]}]}]}";
}

// The target is an object path with the component's name after the #, and the method is the one
// the click calls on that component.
std::string colourButton(const std::string& name, const std::string& method) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "UiRect"}, {"type": "Button", "onClick": [{"target": "PlayerInterface#LightsPuzzleUIController", "method": ")" +
           method + R"("}]}]})";
}

class LightsPuzzleTest : public PuzzleFixture {
protected:
    // The challenge on "PlayerInterface" with its panel, four lamp posts, a start zone, a mage
    // far from it and three switchable rewards; puzzleFields adds to LightsPuzzle's fields.
    void build(const std::string& difficulty, const std::string& puzzleFields = "") {
        // The scene is spliced together from text. puzzleFields lands directly behind the last
        // field of LightsPuzzle, so it has to be empty or begin with a comma. The zone is centred
        // at x = 10 and 2 wide, so it reaches from 9 to 11, and the mage's half-unit box at x = 0
        // is well outside it.
        adopt(R"([)" + lampPost("RED") + ", " + lampPost("BLUE") + ", " + lampPost("GREEN") + ", " +
              lampPost("YELLOW") + R"(,
            {"name": "Puzzles Audio Manager", "components": [{"type": "AudioSource"}]},
            {"name": "RewardA", "components": [{"type": "Light", "enabled": false}]},
            {"name": "RewardB", "components": [{"type": "Light", "enabled": false}]},
            {"name": "RewardC", "components": [{"type": "Light", "enabled": false}]},
            {"name": "Gate1"}, {"name": "Gate2"},
            {"name": "Bridge", "active": false},
            {"name": "Zone", "position": [10, 0, 0], "components": [
                {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                {"type": "TriggerLightPuzzle", "lightPuzzleBtn": "PlayerInterface/StartLightBtn"}]},
            )" +
              body("Mage", "Player", "[0, 0, 0]") + R"(,
            {"name": "PlayerInterface", "components": [
                {"type": "Canvas"},
                {"type": "LightsPuzzle", "difficult": ")" +
              difficulty + R"(",
                 "orderChoosen": "PlayerInterface/Window/orderChoosen",
                 "startButton": "PlayerInterface/StartLightBtn",
                 "lanternAudioClip": "Sfx/Lantern")" +
              puzzleFields + R"(},
                {"type": "LightsPuzzleUIController", "challengeWindow": "PlayerInterface/Window",
                 "orderChoosen": "PlayerInterface/Window/orderChoosen",
                 "redIcon": "Interface/LightRed", "blueIcon": "Interface/LightBlue",
                 "greenIcon": "Interface/LightGreen", "yellowIcon": "Interface/LightYellow"}],
             "children": [
                {"name": "StartLightBtn", "active": false, "components": [{"type": "UiRect"},
                    {"type": "Button", "onClick": [{"target": "PlayerInterface#LightsPuzzle", "method": "startChallenge"}]}]},
                {"name": "Window", "active": false, "components": [{"type": "UiRect"}], "children": [
                    )" +
              colourButton("RedBtn", "createRedChoice") + ", " +
              colourButton("BlueBtn", "createBlueChoice") + ", " +
              colourButton("GreenBtn", "createGreenChoice") + ", " +
              colourButton("YellowBtn", "createYellowChoice") + ", " +
              colourButton("CloseBtn", "closeChallenge") + R"(,
                    {"name": "orderChoosen", "components": [{"type": "UiRect", "size": [600, 80]}, {"type": "RowLayout"}]}]}]}
        ])");
        steps(1);
    }

    // Looked up again on each call, so it also finds the new puzzle after a test has torn the
    // scene down and rebuilt it.
    LightsPuzzle& puzzle() { return part<LightsPuzzle>("PlayerInterface"); }
    engine::GameObject& row() { return *object("PlayerInterface/Window/orderChoosen"); }
    // Icons are children named after their choice, such as "red", so the child order is the order
    // of the row.
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < row().transform().childCount(); ++i) {
            names.push_back(row().transform().child(i)->gameObject()->name());
        }
        return names;
    }

    // Shows the start button as the mage does, presses it and lets the flares run until the
    // panel opens.
    void flareAndOpen() {
        moveTo("Mage", {10, 0, 0});
        steps(1);
        ASSERT_TRUE(shown("PlayerInterface/StartLightBtn"));
        click("PlayerInterface/StartLightBtn");
        // The result is dereferenced without a check, so this helper needs a known difficulty.
        // Easy has 4 turns, medium 6 and hard 8.
        const int turns = *LightsPuzzle::turnsOf(puzzle().difficult);
        // Two seconds for each flare, then half a second until the panel opens, and 0.05 s to
        // spare. On easy that is 8.55 s for a panel due at 8.5 s.
        seconds(2.0f * static_cast<float>(turns) + 0.55f);
        ASSERT_TRUE(shown("PlayerInterface/Window"));
    }
    // Taps the colour buttons by choice name ("red", ...), one frame apart.
    void choose(const std::vector<std::string>& choices) {
        for (const std::string& choice : choices) {
            // Turns a choice into its button's name, so "red" clicks "RedBtn".
            std::string button = choice;
            button[0] = static_cast<char>(std::toupper(button[0]));
            click("PlayerInterface/Window/" + button + "Btn");
            steps(1);
        }
    }
    // Answers the sequence that flared, as a player who watched it.
    std::vector<std::string> watchedChoices() {
        std::vector<std::string> choices;
        // The puzzle records colours in capitals while the choices are in small letters. The loop
        // variable is a copy, so lowering it leaves correctOrder as it was.
        for (std::string colour : puzzle().correctOrder) {
            std::transform(colour.begin(), colour.end(), colour.begin(), ::tolower);
            choices.push_back(colour);
        }
        return choices;
    }
    bool lightOn(const std::string& path) { return part<engine::Light>(path).enabled(); }
};

TEST_F(LightsPuzzleTest, LampsFlareTwoSecondsApartWithTheLanternAndThePanelOpensHalfASecondAfter) {
    build("hard");
    moveTo("Mage", {10, 0, 0});
    steps(1);
    click("PlayerInterface/StartLightBtn");
    const double clicked = engine::Time::timeAsDouble();
    // Measures from the click and not from the previous stop, so the rounding up to whole frames
    // does not add up over the flares.
    const auto stepTo = [&](double sinceClick) {
        while (engine::Time::timeAsDouble() - clicked < sinceClick) {
            steps(1);
        }
    };
    EXPECT_FALSE(shown("PlayerInterface/StartLightBtn"));
    EXPECT_TRUE(puzzle().isChallengeRunning);
    const engine::AudioSource& audio = part<engine::AudioSource>("Puzzles Audio Manager");
    EXPECT_FLOAT_EQ(audio.volume(), 0.05f);
    // Within a frame of 0, 2, 4 ... 14 s, without drifting over the eight flares.
    for (std::size_t flare = 1; flare <= 8; ++flare) {
        // The third flare, for example, is due at 4 s: the list must hold three colours at 4.03 s
        // and still three at 5.97 s.
        const double due = 2.0 * static_cast<double>(flare - 1);
        stepTo(due + 0.03);
        EXPECT_EQ(puzzle().correctOrder.size(), flare) << "just after " << due << " s";
        EXPECT_EQ(audio.oneShotsStarted(), flare);
        stepTo(due + 1.97);
        EXPECT_EQ(puzzle().correctOrder.size(), flare) << "just before the next flare";
    }
    // Eight flares of two seconds and the half second make 16.5 s, so the panel is checked 0.03 s
    // before and after that moment.
    stepTo(16.47);
    EXPECT_FALSE(shown("PlayerInterface/Window"));
    stepTo(16.53);
    EXPECT_TRUE(shown("PlayerInterface/Window"));

    // Each flare fed its lamp's light and flames 16 particles, so the lamps show the sequence.
    ASSERT_EQ(puzzle().correctOrder.size(), 8u);
    for (const char* colour : {"RED", "BLUE", "GREEN", "YELLOW"}) {
        // A colour that flared three times must have left 48 particles in the light and 48 in the
        // flames.
        const auto flares = std::count(puzzle().correctOrder.begin(), puzzle().correctOrder.end(),
                                       std::string(colour));
        const std::string lamp = std::string("LampPost-") + colour + "/Light";
        EXPECT_EQ(part<engine::ParticleSystem>(lamp).particleCount(), 16u * flares) << colour;
        EXPECT_EQ(part<engine::ParticleSystem>(lamp + "/Flames").particleCount(), 16u * flares)
            << colour;
    }
}

TEST_F(LightsPuzzleTest, TheRowIsCheckedOnceFullAndWinsOnTheSameColoursInAnyOrder) {
    struct Case {
        const char* difficulty;
        std::vector<std::string> flared;
        std::vector<std::string> chosen;
        bool wins;
    };
    // Colours count with their number, not just by being present. The second case uses the same
    // three colours as the first but has two greens and one red instead of one and two, so it
    // loses. The last case loses in the same way: three reds and two blues flared, but two reds
    // and three blues are chosen. The medium case wins although no position had to match.
    const std::vector<Case> cases = {
        {"easy", {"GREEN", "RED", "BLUE", "RED"}, {"red", "blue", "red", "green"}, true},
        {"easy", {"GREEN", "RED", "BLUE", "RED"}, {"red", "blue", "green", "green"}, false},
        {"easy",
         {"YELLOW", "YELLOW", "YELLOW", "YELLOW"},
         {"yellow", "yellow", "yellow", "yellow"},
         true},
        {"easy",
         {"YELLOW", "YELLOW", "YELLOW", "YELLOW"},
         {"yellow", "yellow", "yellow", "red"},
         false},
        {"medium",
         {"RED", "BLUE", "GREEN", "YELLOW", "RED", "BLUE"},
         {"blue", "blue", "red", "red", "yellow", "green"},
         true},
        {"hard",
         {"RED", "RED", "RED", "BLUE", "GREEN", "GREEN", "YELLOW", "BLUE"},
         {"green", "red", "blue", "yellow", "red", "green", "blue", "blue"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.difficulty) + ", " + (c.wins ? "a win" : "a loss"));
        // The framework prepares a test once, so each further case tears the world down and sets
        // it up by hand.
        TearDown();
        SetUp();
        build(c.difficulty, R"(, "script": "RewardA#Light")");
        flareAndOpen();
        // Replaces the drawn colours while the panel is open. Each list is as long as the
        // difficulty has turns: four, six or eight.
        puzzle().correctOrder = c.flared;  // the sequence the player saw
        // Cleared after the flares, so the counts below cover only the choices made in this case.
        engine::Log::clear();

        // Leaves the row one icon short, to show that the check waits for the last one.
        std::vector<std::string> allButLast(c.chosen.begin(), c.chosen.end() - 1);
        choose(allButLast);
        EXPECT_EQ(logged("Challenge Result .: True") + logged("Challenge Result .: False"), 0)
            << "a row that is not full is not checked";
        EXPECT_TRUE(shown("PlayerInterface/Window"));

        choose({c.chosen.back()});
        EXPECT_EQ(logged(std::string("Challenge Result .: ") + (c.wins ? "True" : "False")), 1);
        EXPECT_EQ(puzzle().challengeResult, c.wins);
        EXPECT_EQ(logged("Correct Order .:" + std::to_string(c.flared.size())), 1);
        EXPECT_EQ(logged("Player Order .:" + std::to_string(c.chosen.size())), 1);
        EXPECT_FALSE(shown("PlayerInterface/Window"));
        EXPECT_FALSE(puzzle().isChallengeRunning);
        // The sequence is dropped with the end of the attempt, while challengeResult can still be
        // read afterwards.
        EXPECT_TRUE(puzzle().correctOrder.empty());
        EXPECT_EQ(lightOn("RewardA"), c.wins);
        EXPECT_EQ(shown("PlayerInterface/StartLightBtn"), !c.wins)
            << "a loss offers the start button again at once";
        // The panel was already hidden without a further frame, but the icons are counted only
        // after one.
        steps(1);
        EXPECT_TRUE(rowNames().empty()) << "the icons went with the panel";
    }
}

TEST_F(LightsPuzzleTest, ATappedIconLeavesTheRowAndTheOthersKeepTheirOrder) {
    build("easy");
    flareAndOpen();
    puzzle().correctOrder = {"RED", "BLUE", "GREEN", "YELLOW"};
    choose({"red", "red", "blue"});
    ASSERT_EQ(rowNames(), (std::vector<std::string>{"red", "red", "blue"}));
    // Two icons share this name, so the path leads to the first of them. The row goes from red,
    // red, blue to red, blue, which leaves room for two more choices before it is full.
    click("PlayerInterface/Window/orderChoosen/red");  // the first red icon
    steps(1);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"red", "blue"}));
    choose({"green"});
    EXPECT_EQ(logged("Challenge Result .: True"), 0) << "three icons do not fill the row";
    choose({"yellow"});
    EXPECT_EQ(logged("Challenge Result .: True"), 1);
    // The icons stood as red, blue, green, yellow, but the list ends up in alphabetical order.
    // That sorting is why the order of the taps does not matter.
    EXPECT_EQ(puzzle().playerOrder, (std::vector<std::string>{"blue", "green", "red", "yellow"}));
}

TEST_F(LightsPuzzleTest, ClosingEarlyForgetsTheSequenceAndOffersTheStartAgain) {
    build("easy");
    flareAndOpen();
    // Has to be a copy, because closing the panel empties the puzzle's own list.
    const std::vector<std::string> first = puzzle().correctOrder;
    choose({"red", "blue"});
    click("PlayerInterface/Window/CloseBtn");
    steps(1);
    EXPECT_FALSE(shown("PlayerInterface/Window"));
    EXPECT_TRUE(puzzle().correctOrder.empty());
    EXPECT_FALSE(puzzle().isChallengeRunning);
    EXPECT_TRUE(rowNames().empty());
    EXPECT_TRUE(shown("PlayerInterface/StartLightBtn")) << "the mage still there starts again";

    flareAndOpen();
    EXPECT_TRUE(rowNames().empty()) << "the panel opens on an empty row";
    EXPECT_EQ(puzzle().correctOrder.size(), 4u);
    // Two draws could be equal by chance; the fixed random seed makes this comparison come out the
    // same on each run.
    EXPECT_NE(puzzle().correctOrder, first) << "a new attempt draws a new sequence";
    choose(watchedChoices());
    EXPECT_EQ(logged("Challenge Result .: True"), 1);
}

TEST_F(LightsPuzzleTest, EachScriptWinEnablesTheQueuedComponentAndSwitchesOffTheNextTrigger) {
    // Two queues are followed here. The first win enables RewardA, switches Gate1 off and moves
    // RewardB from anotherScripts into script. The loss changes none of that. The second win
    // enables RewardB, switches Gate2 off and moves RewardC up, which leaves both lists empty.
    build("easy", R"(, "function": "Script", "script": "RewardA#Light",
        "anotherScripts": ["RewardB#Light", "RewardC#Light"], "triggerToDisable": ["Gate1", "Gate2"],
        "objectForActiveOrDesactive": "Bridge")");
    const auto attempt = [&](bool win) {
        // Takes the mage out of the zone first. After a win the start button is not offered again
        // by itself, so the mage has to enter the zone anew.
        moveTo("Mage", {0, 0, 0});
        steps(1);
        flareAndOpen();
        std::vector<std::string> choices = watchedChoices();
        if (!win) {
            // Swaps the last choice for a different colour. That changes the number of two
            // colours, so the row cannot match in any order.
            choices.back() = choices.back() == "red" ? "blue" : "red";
        }
        choose(choices);
    };

    attempt(true);
    EXPECT_TRUE(lightOn("RewardA"));
    EXPECT_FALSE(lightOn("RewardB"));
    EXPECT_FALSE(shown("Gate1"));
    EXPECT_TRUE(shown("Gate2"));
    EXPECT_EQ(puzzle().script.get(), component<engine::Light>("RewardB"));
    EXPECT_FALSE(shown("Bridge")) << "\"script\" switches no object on";

    attempt(false);
    EXPECT_FALSE(lightOn("RewardB")) << "a loss does not advance the queue";
    EXPECT_TRUE(shown("Gate2"));

    attempt(true);
    EXPECT_TRUE(lightOn("RewardB"));
    EXPECT_FALSE(shown("Gate2"));
    EXPECT_EQ(puzzle().script.get(), component<engine::Light>("RewardC"));
    EXPECT_TRUE(puzzle().anotherScripts.empty());
    EXPECT_TRUE(puzzle().triggerToDisable.empty());
}

TEST_F(LightsPuzzleTest, AnObjectWinSwitchesTheObjectOnAndNothingElse) {
    // The word is in capitals here and in small letters in the script test further down, and it
    // switches the object on in both. The script and trigger fields are filled in as well, to show
    // that this kind of win leaves them alone.
    build("easy", R"(, "function": "OBJECT", "script": "RewardA#Light",
        "triggerToDisable": ["Gate1"], "objectForActiveOrDesactive": "Bridge")");
    flareAndOpen();
    choose(watchedChoices());
    EXPECT_EQ(logged("Challenge Result .: True"), 1);
    EXPECT_TRUE(shown("Bridge"));
    EXPECT_FALSE(lightOn("RewardA"));
    EXPECT_TRUE(shown("Gate1"));
}

TEST_F(LightsPuzzleTest, TheZoneOffersTheButtonToTheMageOnlyWhileNoAttemptRuns) {
    build("easy");
    // The bird stands in the middle of the zone, so only its tag sets it apart from the mage.
    adopt(R"([)" + body("Bird", "Companion", "[10, 0, 0]") + "]");
    steps(2);
    EXPECT_FALSE(shown("PlayerInterface/StartLightBtn")) << "the bird is not offered the button";

    moveTo("Mage", {10, 0, 0});
    steps(1);
    EXPECT_TRUE(shown("PlayerInterface/StartLightBtn"));
    // The count is one although two bodies have entered by now, so the bird's entry did not write
    // this line.
    EXPECT_EQ(logged("isChallengeRunning .:False"), 1);
    moveTo("Mage", {0, 0, 0});
    steps(1);
    EXPECT_FALSE(shown("PlayerInterface/StartLightBtn"));

    moveTo("Mage", {10, 0, 0});
    steps(1);
    click("PlayerInterface/StartLightBtn");
    // Leaves and enters again within a few frames, long before an easy attempt could reach its
    // panel at 8.5 s.
    moveTo("Mage", {0, 0, 0});
    steps(1);
    moveTo("Mage", {10, 0, 0});
    steps(1);
    EXPECT_FALSE(shown("PlayerInterface/StartLightBtn")) << "entering while the lamps flare";
}

TEST_F(LightsPuzzleTest, AnUnknownDifficultyFlaresNothingAndTheZoneNoLongerOffersTheButton) {
    // The capital letter makes the difficulty unknown, since it is matched exactly. The attempt
    // still counts as running and nothing ends it, which is why the zone keeps the button hidden
    // later on.
    build("Easy");
    moveTo("Mage", {10, 0, 0});
    steps(1);
    click("PlayerInterface/StartLightBtn");
    EXPECT_EQ(logged("No difficult"), 1);
    EXPECT_TRUE(puzzle().isChallengeRunning);
    // Longer than the 8.5 s in which an easy attempt would have flared four times and opened its
    // panel.
    seconds(10.0f);
    EXPECT_TRUE(puzzle().correctOrder.empty());
    EXPECT_FALSE(shown("PlayerInterface/Window"));
    moveTo("Mage", {0, 0, 0});
    steps(1);
    moveTo("Mage", {10, 0, 0});
    steps(1);
    EXPECT_FALSE(shown("PlayerInterface/StartLightBtn"));
}

// A script that watches the lamps, as a player does, answers through the panel's buttons.
TEST_F(LightsPuzzleTest, AScriptWatchingTheLampsWinsOnEveryDifficulty) {
    for (const char* difficulty : {"easy", "medium", "hard"}) {
        SCOPED_TRACE(difficulty);
        TearDown();
        SetUp();
        build(difficulty, R"(, "function": "object", "objectForActiveOrDesactive": "Bridge")");
        moveTo("Mage", {10, 0, 0});
        steps(1);
        const int turns = *LightsPuzzle::turnsOf(difficulty);
        std::string error;
        engine::ScriptCommands commands;
        addGameScriptCommands(commands);
        // The watch stands before the click although both are due at 0, because the first lamp
        // flares as soon as the button is clicked. The answer comes at twice the turns plus one
        // second: 9 s on easy, half a second after the panel opened at 8.5 s, and 17 s on hard.
        std::optional<engine::InputScript> script = engine::InputScript::parse(
            "at 0 watch-flares LampPost-RED=RedBtn LampPost-BLUE=BlueBtn LampPost-GREEN=GreenBtn "
            "LampPost-YELLOW=YellowBtn\n"
            "at 0 click StartLightBtn\n"
            "at " +
                std::to_string(2 * turns + 1) + " answer-lights\n",
            "lights.txt", commands, error);
        ASSERT_TRUE(script) << error;
        engine::ScriptPlayer player(std::move(*script));
        const double began = engine::Time::timeAsDouble();
        while (!player.finished()) {
            // Due commands run before the frame is stepped. A command that fails returns its
            // message, which ends the test here instead of letting the loop go on.
            ASSERT_EQ(player.runDue(engine::Time::timeAsDouble() - began), std::nullopt);
            steps(1);
        }
        EXPECT_EQ(logged("Challenge Result .: True"), 1);
        EXPECT_TRUE(shown("Bridge"));
    }
}

TEST_F(LightsPuzzleTest, AFullRowWithoutASequenceIsALossNotAReadPastTheList) {
    build("easy");
    flareAndOpen();
    // The row is full at four icons, the number of turns on easy, whatever the length of this
    // list. Four choices are therefore compared with two colours, and that has to end as an
    // ordinary loss.
    puzzle().correctOrder = {"RED", "RED"};  // cleared or cut short meanwhile
    choose({"red", "red", "red", "red"});
    EXPECT_EQ(logged("Challenge Result .: False"), 1);
    EXPECT_TRUE(shown("PlayerInterface/StartLightBtn"));
}

}  // namespace
}  // namespace game::testing
