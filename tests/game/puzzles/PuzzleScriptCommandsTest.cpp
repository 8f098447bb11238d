/*
 * Checks the script commands for puzzles in two stages. Parsing is tried on its own, with lines
 * that fit and faulty lines that must give an error with file and line number. Running is tried in
 * a bare world of lamps and labelled buttons, where the player runs the commands that are due
 * before each frame and the buttons note their clicks in the order they come.
 */
#include <gtest/gtest.h>

#include "engine/automation/ScriptCommands.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/text/TextLabel.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

#include "game/GameScriptCommands.h"

#include "tests/ContextFixture.h"

namespace game::testing {
namespace {

using namespace engine;

ScriptCommands gameCommands() {
    ScriptCommands commands;
    addGameScriptCommands(commands);
    return commands;
}

TEST(PuzzleScriptCommandsParse, LinesThatFitAndLinesThatDoNot) {
    const ScriptCommands commands = gameCommands();
    std::string error;
    // Extra spaces between pairs, uneven spaces around the bars and letters outside the Latin
    // alphabet all have to be accepted.
    const auto script = InputScript::parse(
        "at 0 watch-flares Lamp-A=AnswerA  LampB=AnswerB\n"
        "at 1 answer-lights\n"
        "at 2 click-text Un piano | 钢琴 |A cold\n",
        "s.txt", commands, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->commands.size(), 3u);

    // The lines leave out a pair, the equals sign or one side of it, add a stray word, or leave an
    // empty text beside a bar. The push lines lack a part or give a distance of 0.
    for (const char* faulty :
         {"at 0 watch-flares", "at 0 watch-flares Lamp", "at 0 watch-flares =B",
          "at 0 watch-flares A=", "at 0 watch-flares A=B C", "at 0 answer-lights now",
          "at 0 click-text", "at 0 click-text A || B", "at 0 click-text A |", "push Crate",
          "push Crate onto", "push within 0 A onto B", "push within 1 onto B"}) {
        EXPECT_FALSE(InputScript::parse(faulty, "s.txt", commands, error)) << faulty;
        // Finding the text at position 0 means that the message begins with it; what follows may
        // differ between commands.
        EXPECT_EQ(error.rfind("s.txt:1: expects", 0), 0u) << error;
    }
}

class PuzzleScriptCommandsTest : public engine::testing::ContextFixture {
protected:
    // A button that notes its clicks, with a label on a child.
    Button& button(const std::string& name, const std::string& text = "") {
        GameObject* object = world->createObject(name);
        Button* b = object->addComponent<Button>();
        // The name is captured by value, because the listener runs long after this function has
        // returned.
        b->onClick().addListener([this, name] { clicks.push_back(name); });
        world->createObject("Label", &object->transform())
            ->addComponent<TextLabel>()
            ->setText(text);
        return *b;
    }
    // A lamp with its effect one level down, as lamp posts carry theirs.
    ParticleSystem& lamp(const std::string& name) {
        GameObject* object = world->createObject(name);
        return *world->createObject("Flame", &object->transform())->addComponent<ParticleSystem>();
    }
    std::optional<std::string> play(ScriptPlayer& player, int frames = 1) {
        std::optional<std::string> failure;
        for (int i = 0; i < frames && !failure; ++i) {
            // Script times are compared with the world's clock, not with the player's start. A
            // script made later in a test with "at 0" is therefore due in its first frame.
            failure = player.runDue(Time::timeAsDouble());
            world->step(0.02f);
        }
        return failure;
    }
    static ScriptPlayer script(const std::string& text) {
        std::string error;
        std::optional<InputScript> parsed =
            InputScript::parse(text, "s.txt", gameCommands(), error);
        // An ASSERT cannot stand in a function that returns a value, so a script that fails to
        // parse is recorded here and replaced by an empty one.
        EXPECT_TRUE(parsed) << error;
        return ScriptPlayer(parsed ? std::move(*parsed) : InputScript{});
    }

    std::vector<std::string> clicks;
};

TEST_F(PuzzleScriptCommandsTest, AnswerLightsTapsTheButtonOfEachFlareInFlareOrder) {
    ParticleSystem& red = lamp("LampRed");
    ParticleSystem& blue = lamp("LampBlue");
    button("RedBtn");
    button("BlueBtn");
    red.emit(3);  // before the watch: not seen
    ScriptPlayer player = script(
        "at 0 watch-flares LampRed=RedBtn LampBlue=BlueBtn\n"
        "at 1 answer-lights\n"
        "at 1.5 answer-lights\n");
    ASSERT_EQ(play(player), std::nullopt);
    // Red flares twice in a row, which has to count as two flares and not as one long one. The
    // watch and the four flares take 41 frames, about 0.82 s, so they are over before the answer
    // due at 1 s.
    for (ParticleSystem* flare : {&blue, &red, &red, &blue}) {
        flare->emit(16);
        ASSERT_EQ(play(player, 10), std::nullopt);
    }
    ASSERT_EQ(play(player, 10), std::nullopt);
    EXPECT_EQ(clicks, (std::vector<std::string>{"BlueBtn", "RedBtn", "RedBtn", "BlueBtn"}));
    // The first answer used up the watched flares, so the second one fails and names its own line,
    // the third.
    const std::optional<std::string> again = play(player, 30);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, "s.txt:3: no lamp has flared since the last answer");
}

TEST_F(PuzzleScriptCommandsTest, ClickTextTapsTheOneButtonShowingAKnownText) {
    button("Answer1", "A drum");
    button("Answer2", "An egg");
    Button& third = button("Answer3", "A window");
    // Two of the three texts are on no button. One line can list answers to several riddles as
    // long as exactly one button matches.
    ScriptPlayer player = script("at 0 click-text A piano | An egg | A towel\n");
    ASSERT_EQ(play(player), std::nullopt);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Answer2"}));

    // The text is still on the button, but a button that takes no input is passed over.
    third.setInteractable(false);
    ScriptPlayer none = script("at 0 click-text A window\n");
    EXPECT_EQ(play(none), "s.txt:1: no button that takes input shows \"A window\"");
    third.setInteractable(true);
    ScriptPlayer two = script("at 0 click-text A window | An egg\n");
    EXPECT_EQ(play(two),
              "s.txt:1: 2 buttons show \"A window\", \"An egg\", \"Answer2\" and \"Answer3\" among "
              "them");
    EXPECT_EQ(clicks.size(), 1u) << "an ambiguous line clicks nothing";
}

}  // namespace
}  // namespace game::testing
