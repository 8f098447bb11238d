/*
 * Plays dialogue boxes in small written scenes and checks what is said, by whom it is set off and
 * for how long. A body entering a trigger volume starts the box tied to it; the box then steps
 * through the pieces of its text, split at ";;", with a timer set from each piece's length. The
 * hub scene and an ordinary chapter share the same document, so a difference between them comes
 * from the scene's name and the gem settings. Those settings must be written before the scene is
 * opened, since the box picks its text as it starts.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/localization/LocalizationService.h"
#include "engine/text/TextLabel.h"

#include "game/story/Dialog.h"
#include "game/story/DialogManagement.h"
#include "game/story/FinalDialogue.h"

#include "tests/game/story/StoryFixture.h"

namespace game::testing {
namespace {

// A dialogue box (active at load, as in the chapters) with its trigger at x = 5, authored as
// "Mage: ...;;Bird: ..." so an empty piece sits between two lines; the same in the hub.
std::string dialogueScene() {
    // The second trigger at x = 9 covers 8.5 to 9.5, clear of a body standing at 5. The three
    // bodies start at negative x, outside both volumes, so nothing speaks until a test moves one.
    return R"({"objects": [
      {"name": "DialogTrigger", "position": [5, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}, {"type": "Dialog", "dialogUI": "DialogBox"}]},
      {"name": "DialogBox", "components": [{"type": "DialogManagement", "dialogTrigger": "DialogTrigger#Dialog", "dialogUI": "DialogBox/Line#TextLabel"}],
       "children": [{"name": "Line", "components": [{"type": "TextLabel", "text": "Mage: Where are we?;;Bird: I have never seen a place so quiet. Stay close to me."}]}]},
      {"name": "OtherTrigger", "position": [9, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 1]}, {"type": "Dialog", "dialogUI": "OtherBox"}]},
      {"name": "OtherBox", "components": [{"type": "DialogManagement", "dialogTrigger": "OtherTrigger#Dialog", "dialogUI": "OtherBox/Line#TextLabel"}],
       "children": [{"name": "Line", "components": [{"type": "TextLabel", "text": "Bird: Another box."}]}]},
      )" + StoryFixture::body("Mage", "Player", -5.0f) +
           "," + StoryFixture::body("Bird", "Companion", -6.0f) + "," +
           StoryFixture::body("Crate", "Box", -7.0f) + "]}";
}

class DialogTest : public StoryFixture {
protected:
    std::map<std::string, std::string> scenesToWrite() const override {
        return {{"Chapter 07", dialogueScene()}, {"Chapter 30", dialogueScene()}};
    }
    // Reads the label and not the stored text, so it gives what the player sees at this moment,
    // which is empty before the dialogue starts.
    std::string line() const { return part<engine::TextLabel>("DialogBox/Line").text(); }
    DialogManagement& box() const { return part<DialogManagement>("DialogBox"); }
};

TEST_F(DialogTest, ALineStaysForATimeThatGrowsWithItsLengthInUtf16Units) {
    // Four bytes in UTF-8 but a surrogate pair in UTF-16, so bytes, characters and units all give
    // different lengths for it.
    const std::string astral = "\xF0\x9F\x90\xA6";  // one bird, two UTF-16 units
    const std::string han = "\xE9\xB8\x9F";         // one character, one unit, three bytes
    struct Case {
        std::string text;
        float seconds;
    };
    auto times = [](const std::string& piece, int n) {
        std::string text;
        for (int i = 0; i < n; ++i) {
            text += piece;
        }
        return text;
    };
    // Up to 40 units give 4 s, up to 150 give 6 s and more give 8 s. The cases sit on both sides
    // of each limit. 40 Han characters are 120 bytes but still 4 s; 21 birds are 42 units and get
    // 6 s, and 76 birds are 152 units and get 8 s.
    const std::vector<Case> cases = {
        {times("a", 1), 4.0f},
        {times("a", 40), 4.0f},
        {times("a", 41), 6.0f},
        {times("a", 150), 6.0f},
        {times("a", 151), 8.0f},
        {times(han, 40), 4.0f},
        {times(han, 41), 6.0f},
        {times(astral, 20), 4.0f},
        {times(astral, 21), 6.0f},
        {times(astral, 76), 8.0f},
        {"", 3.0f},
    };
    openScene("Chapter 07");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.text.size()) + " bytes");
        // Puts back the same start value for each case. An empty text must leave the timer alone,
        // and 3 is a value that no length produces, so the last case can tell "unchanged" from
        // "set".
        box().DIALOG_TIMER = 3.0f;
        box().setTimeOfDialog(c.text);
        EXPECT_EQ(box().DIALOG_TIMER, c.seconds);
    }
}

TEST_F(DialogTest, TheBirdStartsTheDialogueOnceAndEachPieceKeepsItsTime) {
    openScene("Chapter 07");
    steps(2);
    EXPECT_FALSE(shown("DialogBox")) << "the box shows only while it speaks";
    EXPECT_EQ(line(), "");

    // The crate does enter the volume; its tag "Box" is what keeps the dialogue from starting. The
    // bird is tagged "Companion" and the mage "Player".
    moveTo("Crate", 5.0f);
    steps(2);
    EXPECT_FALSE(shown("DialogBox")) << "a box is no speaker";

    moveTo("Bird", 5.0f);
    steps(1);
    ASSERT_TRUE(shown("DialogBox"));
    EXPECT_EQ(line(), "Mage: Where are we?");
    // The mage's line has 19 units and lasts 4 s, the empty piece keeps that 4 s, and the bird's
    // line of 59 units lasts 6 s. The changes fall at about 4, 8 and 14 s, and the waits stop 0.1
    // s before and after each.
    seconds(3.9f);
    EXPECT_EQ(line(), "Mage: Where are we?");
    seconds(0.2f);
    EXPECT_EQ(line(), "") << "the empty piece, for as long as the line before it";
    seconds(3.8f);
    EXPECT_EQ(line(), "");
    seconds(0.2f);
    EXPECT_EQ(line(), "Bird: I have never seen a place so quiet. Stay close to me.");
    seconds(5.8f);
    EXPECT_TRUE(shown("DialogBox"));
    seconds(0.2f);
    EXPECT_FALSE(shown("DialogBox"));

    // The bird leaves and another valid speaker enters, so silence here can only come from the
    // trigger having been used already.
    moveTo("Bird", -6.0f);
    moveTo("Mage", 5.0f);
    steps(3);
    EXPECT_FALSE(shown("DialogBox")) << "a trigger speaks once a visit";
}

TEST_F(DialogTest, TheHubPlaysTheFinalDialogueOnlyWithAllThreeGems) {
    // The three low bits of the number are the three gems, so 0 to 7 covers every combination and
    // only 7 has them all.
    for (int won = 0; won < 8; ++won) {
        const bool all = won == 7;
        SCOPED_TRACE("gems " + std::to_string(won));
        setGems(won & 1, won & 2, won & 4);
        openScene("Chapter 30");
        steps(1);
        if (all) {
            EXPECT_EQ(box().dialogBackup, *FinalDialogue::inLanguage("English"));
            // 6 s is the time of a piece of 41 to 150 units, while the scene's own opening line
            // would give 4 s. The timer must follow the replaced text.
            EXPECT_EQ(box().DIALOG_TIMER, 6.0f);
            EXPECT_EQ(part<DialogManagement>("OtherBox").dialogBackup, "Bird: Another box.")
                << "only the box of the hub's DialogTrigger speaks the ending";
        } else {
            // The stored text holds all the pieces with their separators, so only its first 19
            // characters, the mage's line, are compared.
            EXPECT_EQ(box().dialogBackup.substr(0, 19), "Mage: Where are we?");
        }
    }
    // The last round of the loop left all three gems won, so here the scene's name alone keeps the
    // ending away.
    openScene("Chapter 07");
    steps(1);
    EXPECT_EQ(box().dialogBackup.substr(0, 19), "Mage: Where are we?") << "elsewhere, never";

    engine::Settings::setString("GemChapter33Status", "Enabled");
    openScene("Chapter 30");
    steps(1);
    EXPECT_EQ(box().dialogBackup.substr(0, 19), "Mage: Where are we?") << "the exact text only";
}

// The final dialogue as the tower scene tells it: 23 lines in the Latin languages, 22 in
// Chinese and Japanese, each with its speaker, and a closing empty piece except in Japanese.
TEST_F(DialogTest, TheFinalDialogueHasItsShapeInEachLanguage) {
    struct Shape {
        const char* language;
        std::size_t lines;
        bool trailingPiece;
        std::size_t shortest;
        std::size_t longest;
    };
    // The lengths are bounds in UTF-16 units, not exact sizes. All stay below 151, so no line of
    // the ending reaches the 8 s step.
    const Shape shapes[] = {{"English", 23, true, 8, 113},
                            {"Portuguese", 23, true, 8, 113},
                            {"Spanish", 23, true, 8, 113},
                            {"Chinese", 22, true, 7, 56},
                            {"Japanese", 22, false, 7, 56}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.language);
        const std::optional<std::string_view> text = FinalDialogue::inLanguage(shape.language);
        ASSERT_TRUE(text.has_value());
        std::vector<std::string> pieces = DialogManagement::splitLines(std::string(*text));
        // A text that ends in the separator splits into one more, empty piece. It is taken off
        // before counting, or the 23 lines would come out as 24.
        EXPECT_EQ(pieces.back().empty(), shape.trailingPiece);
        if (shape.trailingPiece) {
            pieces.pop_back();
        }
        EXPECT_EQ(pieces.size(), shape.lines);
        for (const std::string& piece : pieces) {
            const std::size_t length = DialogManagement::utf16Length(piece);
            EXPECT_GE(length, shape.shortest) << piece;
            EXPECT_LE(length, shape.longest) << piece;
            // Accepts the ASCII colon and the full-width one used in Chinese and Japanese text.
            EXPECT_TRUE(piece.find(':') != std::string::npos ||
                        piece.find("：") != std::string::npos)
                << "no speaker: " << piece;
        }
    }
    // An unknown language gives no text at all, not the English one, so a caller has to check
    // before using the result.
    EXPECT_FALSE(FinalDialogue::inLanguage("French").has_value());
}

}  // namespace
}  // namespace game::testing
