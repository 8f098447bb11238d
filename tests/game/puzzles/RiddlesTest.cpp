/*
 * Checks the riddle puzzle at two levels. The RiddleText tests hand strings straight to the static
 * parser and compare the riddles it appends and the lines it logs. The RiddleStationTest tests
 * build a small scene from JSON and play it through moves, clicks and simulation steps: the mage
 * enters the sphere, the start button opens the panel, the question label's text is parsed into
 * riddles, one is drawn onto the same label and the three buttons, and an answer closes the panel.
 * The log and the localization service are shared between tests, so a test that depends on either
 * sets it up first.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineContext.h"
#include "engine/localization/LocalizationService.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/text/TextLabel.h"

#include "game/characters/MovementController.h"
#include "game/puzzles/AnswersRiddle.h"
#include "game/puzzles/RiddlesManager.h"
#include "game/puzzles/StartRiddles.h"

#include "tests/game/puzzles/PuzzleFixture.h"

namespace game::testing {
namespace {

using Answers = std::vector<std::string>;

TEST(RiddleText, EntriesOfTheRightShapeBecomeRiddlesAndTheRestAreSkipped) {
    struct Case {
        const char* entry;
        std::vector<Riddles> expected;
    };
    // An accepted entry has five parts split at '-': a question, three answers and a button number
    // from 1 to 3. The number may have blanks around it, as in " 1 ". The "Room 7" case pins that
    // a digit inside an answer is dropped while the blank before it stays, giving "Room ".
    const std::vector<Case> cases = {
        {"Q-A-B-C-1", {{"Q", Answers{"A", "B", "C"}, 1}}},
        {"What has hands but no arms?-A clock-A tree-A river- 1 ",
         {{"What has hands but no arms?", Answers{"A clock", "A tree", "A river"}, 1}}},
        {"Where do you sleep?-Room 7-Hall-Yard-2",
         {{"Where do you sleep?", Answers{"Room ", "Hall", "Yard"}, 2}}},
        {"Q-A-B-C-D-1", {}},        // four answers
        {"Q-A-B-C", {}},            // no number
        {"Q-A-B-C-one", {}},        // not a number
        {"Q-A-B-C-4", {}},          // names no button
        {"-A-B-C-1", {}},           // no question
        {"", {}},                   // what follows a final ";"
        {"The last question", {}},  // what the label holds after a draw
    };
    for (const Case& c : cases) {
        // A fresh vector per case is needed because the parser appends; a shared one would carry
        // riddles from one case into the next.
        std::vector<Riddles> parsed;
        RiddlesManager::parseRiddleText(c.entry, parsed);
        EXPECT_EQ(parsed, c.expected) << '"' << c.entry << '"';
    }
}

TEST(RiddleText, EntriesAreSeparatedBySemicolonsAndEachQuestionIsLogged) {
    engine::Log::clear();
    // The riddle already in the vector makes appending visible: it keeps index 0, so the two
    // accepted entries land at 1 and 2.
    std::vector<Riddles> parsed{{"Kept", Answers{"x", "y", "z"}, 3}};
    RiddlesManager::parseRiddleText("One?-a-b-c-3;Two?-d-e-f;Three?-g-h-i-2;", parsed);
    ASSERT_EQ(parsed.size(), 3u) << "appended to what was there";
    EXPECT_EQ(parsed[1].Question, "One?");
    EXPECT_EQ(parsed[2].Question, "Three?");
    const std::vector<engine::Log::Line>& lines = engine::Log::lines();
    std::vector<std::string> texts;
    for (const engine::Log::Line& line : lines) {
        texts.push_back(line.text);
    }
    // The first line is the number of pieces between semicolons. Three semicolons give four
    // pieces, the last one empty, and that one logs an empty line. "Two?" is logged although it
    // has no number and yields no riddle, so a question's log line doesn't mean its entry was
    // accepted.
    EXPECT_EQ(texts, (std::vector<std::string>{"4", "One?", "Two?", "Three?", ""}));
}

// A huge entry (a 30,000-character question) is skipped with a line that says why, and the
// entries around it still read.
TEST(RiddleText, AnEntryLongerThanTheLimitIsSkippedWithALogLine) {
    engine::Log::clear();
    const std::string longQuestion(30000, 'Q');
    std::vector<Riddles> parsed;
    // The long entry is 30,000 bytes of question plus the 8 bytes of "-a-b-c-1", which gives the
    // 30008 in the expected message. Entries are counted from 1 there, so the middle one is entry
    // 2.
    RiddlesManager::parseRiddleText("One?-a-b-c-3;" + longQuestion + "-a-b-c-1;Three?-g-h-i-2",
                                    parsed);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[1].Question, "Three?");
    EXPECT_TRUE(engine::Log::contains("Riddle text: entry 2 is 30008 bytes long, more than the " +
                                      std::to_string(RiddlesManager::kMaxEntryBytes) +
                                      " an entry may have; skipped"));
    // Taking 8 from the limit leaves room for "-a-b-c-1", so the entry is exactly kMaxEntryBytes
    // long and pins the limit as inclusive.
    std::vector<Riddles> limit;
    RiddlesManager::parseRiddleText(
        std::string(RiddlesManager::kMaxEntryBytes - 8, 'Q') + "-a-b-c-1", limit);
    EXPECT_EQ(limit.size(), 1u) << "an entry of exactly the limit is read";
}

// The game's own riddle texts: the same riddles in every language, each fit for the panel.
TEST(RiddleText, EveryLanguageHoldsTheSameTwelveOrMoreRiddles) {
    engine::ContextSettings settings;
    settings.contentPath = TANDEM_CONTENT_DIR;
    const engine::EngineContext context(settings);
    engine::LocalizationService& service = engine::LocalizationService::instance();
    ASSERT_TRUE(service.readTables("Localization"));
    // Filled on the first pass of the loop and compared against on the later ones, so English has
    // to stay first in the list of languages.
    std::vector<int> englishNumbers;
    for (const char* language : {"English", "Portuguese", "Spanish", "Chinese", "Japanese"}) {
        SCOPED_TRACE(language);
        service.setCurrentLanguage(language);
        const std::string* text = service.lookup("Riddles", "riddles.text");
        ASSERT_NE(text, nullptr);
        std::vector<Riddles> riddles;
        RiddlesManager::parseRiddleText(*text, riddles);
        EXPECT_GE(riddles.size(), 12u);
        // Entries are one more than the semicolons between them. This fails when an entry is
        // skipped, and also when a text ends in a semicolon: twelve riddles with a trailing one
        // hold 12 semicolons, so 13 would be expected.
        EXPECT_EQ(riddles.size(),
                  static_cast<std::size_t>(std::count(text->begin(), text->end(), ';')) + 1)
            << "every entry is well formed";
        std::vector<int> numbers;
        std::set<std::string> questions;
        for (const Riddles& riddle : riddles) {
            numbers.push_back(riddle.CorrectAnswer);
            questions.insert(riddle.Question);
            // A set drops duplicates, so a size of 3 means that the three answers differ from one
            // another.
            EXPECT_EQ(std::set<std::string>(riddle.Answers.begin(), riddle.Answers.end()).size(),
                      3u)
                << riddle.Question;
            // The parser keeps blanks around answers, so a stray one in a table would reach the
            // button. The empty check only records a failure and doesn't stop the loop, so front()
            // and back() still run after it.
            for (const std::string& answer : riddle.Answers) {
                EXPECT_FALSE(answer.empty()) << riddle.Question;
                EXPECT_NE(answer.front(), ' ') << riddle.Question;
                EXPECT_NE(answer.back(), ' ') << riddle.Question;
            }
        }
        EXPECT_EQ(questions.size(), riddles.size()) << "no riddle twice";
        if (englishNumbers.empty()) {
            englishNumbers = numbers;
        }
        EXPECT_EQ(numbers, englishNumbers) << "the right answers sit on the same buttons";
    }
    // The service is a single shared instance, and the loop leaves it on the last language.
    service.reset();
}

// A riddle station with its panel, three answer buttons, two further locations and the mage
// (a body with a movement controller) outside its sphere.
class RiddleStationTest : public PuzzleFixture {
protected:
    // The question label carries riddleText, or is bound to the game's riddle text.
    void build(const std::string& riddleText, bool localised = false) {
        // The station's switch lists are read in parallel: entry i of enableOrDisable is the state
        // for entry i of _eventObjects, and the script lists pair up the same way. Each door and
        // light starts in the opposite state to its entry, so a switch that was applied can be
        // told from one that wasn't. There are four switches but only two further locations, hence
        // three right answers. Places lie 10 apart and the sphere's radius is 1.5, so a moved
        // station leaves the mage behind. Json(...).dump() quotes and escapes the riddle text for
        // the literal.
        adopt(
            R"([
            {"name": "Floating Joystick", "components": [{"type": "UiRect"}, {"type": "FloatingJoystick"}]},
            )" +
            body(
                "Mage", "Player", "[0, 0, 0]",
                R"(, {"type": "Animator"}, {"type": "AnimatorManager"}, {"type": "MovementController"})") +
            R"(,
            {"name": "Place2", "position": [20, 0, 0]},
            {"name": "Place3", "position": [30, 0, 0]},
            {"name": "Door1"}, {"name": "Door2"}, {"name": "Door3", "active": false}, {"name": "Door4", "active": false},
            {"name": "Mechanism1", "components": [{"type": "Light", "enabled": false}]},
            {"name": "Mechanism2", "components": [{"type": "Light"}]},
            {"name": "Mechanism3", "components": [{"type": "Light", "enabled": false}]},
            {"name": "Mechanism4", "components": [{"type": "Light", "enabled": false}]},
            {"name": "Station", "position": [10, 0, 0], "components": [
                {"type": "SphereCollider", "isTrigger": true, "radius": 1.5},
                {"type": "StartRiddles", "_riddleInterface": "Canvas/RiddlePanel",
                 "_btnStartRiddle": "Canvas/StartRiddleBtn"},
                {"type": "RiddlesManager", "options": ["Canvas/RiddlePanel/Answer1",
                     "Canvas/RiddlePanel/Answer2", "Canvas/RiddlePanel/Answer3"],
                 "QuestionTxt": "Canvas/RiddlePanel/Question#TextLabel",
                 "TitleTxt": "Canvas/RiddlePanel/titleRIddle#TextLabel",
                 "_eventObjects": ["Door1", "Door2", "Door3", "Door4"],
                 "enableOrDisable": [false, false, true, true],
                 "_eventScript": ["Mechanism1#Light", "Mechanism2#Light", "Mechanism3#Light", "Mechanism4#Light"],
                 "enableOrDisableScript": [true, false, true, true],
                 "nextLocations": ["Place2", "Place3"]}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "StartRiddleBtn", "active": false, "components": [{"type": "UiRect"},
                    {"type": "Button", "onClick": [{"target": "Station#StartRiddles", "method": "OnclickStartRiddle"}]}]},
                {"name": "RiddlePanel", "active": false, "components": [{"type": "UiRect"}], "children": [
                    {"name": "titleRIddle", "components": [{"type": "UiRect"}, {"type": "TextLabel", "text": "Title"}]},
                    {"name": "Question", "components": [{"type": "UiRect"}, {"type": "TextLabel", "text": )" +
            engine::Json(riddleText).dump() + "}" +
            (localised ? R"(, {"type": "LocalizedText", "table": "Riddles", "key": "riddles.text"})"
                       : "") +
            R"(]},
                    )" +
            answerButton(1) + ", " + answerButton(2) + ", " + answerButton(3) + R"(]}]}
        ])");
        // One step lets the new scene run before a test touches it.
        steps(1);
    }
    static std::string answerButton(int n) {
        // The name is used for the object and again in its own onClick target, and it must also
        // match the paths in the station's options. A click is wired to two receivers: the
        // button's own Answer, then the station's OnClickAnyChoice.
        const std::string name = "Answer" + std::to_string(n);
        return R"({"name": ")" + name + R"(", "components": [{"type": "UiRect"},
            {"type": "AnswersRiddle", "riddleManager": "Station#RiddlesManager"},
            {"type": "Button", "onClick": [{"target": "Canvas/RiddlePanel/)" +
               name + R"(#AnswersRiddle", "method": "Answer"},
                {"target": "Station#StartRiddles", "method": "OnClickAnyChoice"}]}],
            "children": [{"name": "Text", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]}]})";
    }

    RiddlesManager& station() { return part<RiddlesManager>("Station"); }
    MovementController& movement() { return part<MovementController>("Mage"); }
    std::string label(const std::string& path) {
        return part<engine::TextLabel>("Canvas/RiddlePanel/" + path).text();
    }
    std::string answerText(int n) { return label("Answer" + std::to_string(n) + "/Text"); }
    bool isCorrect(int n) {
        return part<AnswersRiddle>("Canvas/RiddlePanel/Answer" + std::to_string(n)).isCorrect;
    }
    int rightButton() {
        // Buttons count from 1, like the numbers in the riddle text, which leaves 0 free to mean
        // that none is marked correct. Call this once a riddle has been drawn, since the marks
        // follow the draw.
        for (int n = 1; n <= 3; ++n) {
            if (isCorrect(n)) {
                return n;
            }
        }
        return 0;
    }
    // Walks the mage into the station wherever it stands now and opens its panel.
    void openAtStation() {
        // Reads the station's current position, so the same helper works after the station has
        // moved. The step lets the sphere notice the mage and show the start button, which has to
        // be visible before the click. A failed ASSERT leaves only this helper, and the calling
        // test goes on.
        moveTo("Mage", object("Station")->transform().position());
        steps(1);
        ASSERT_TRUE(shown("Canvas/StartRiddleBtn"));
        click("Canvas/StartRiddleBtn");
        steps(2);
        ASSERT_TRUE(shown("Canvas/RiddlePanel"));
    }
    bool lightOn(int n) { return part<engine::Light>("Mechanism" + std::to_string(n)).enabled(); }

    // Each riddle has its right answer on a different button (1, 2, 3), so the tests have to ask
    // rightButton() instead of relying on a fixed one.
    static constexpr const char* kText =
        "Which is a fruit?-Apple-Stone-Cloud-1;Which one swims?-Rock-Fish-Chair-2;"
        "Which is cold?-Fire-Sun-Ice-3";
};

TEST_F(RiddleStationTest, StartingLocksTheMageAndDrawsARiddleOntoThePanel) {
    build(kText);
    openAtStation();
    EXPECT_FALSE(shown("Canvas/StartRiddleBtn"));
    EXPECT_FALSE(part<engine::Button>("Canvas/StartRiddleBtn").interactable());
    EXPECT_FALSE(movement().enabled());
    EXPECT_EQ(station().riddles.size(), 3u);

    // Whichever riddle was drawn, currentRiddle is its index in the parsed list, so the panel is
    // compared with that entry and no particular draw is assumed.
    const Riddles& shownRiddle =
        station().riddles[static_cast<std::size_t>(station().currentRiddle)];
    EXPECT_EQ(label("Question"), shownRiddle.Question);
    EXPECT_EQ((Answers{answerText(1), answerText(2), answerText(3)}), shownRiddle.Answers);
    EXPECT_EQ(rightButton(), shownRiddle.CorrectAnswer);
    // The flags add up as 0 or 1 each. rightButton() stops at the first match, so this sum is what
    // rules out a second correct button.
    EXPECT_EQ(isCorrect(1) + isCorrect(2) + isCorrect(3), 1);
    steps(10);
    EXPECT_FALSE(shown("Canvas/StartRiddleBtn")) << "no button while the mage cannot move";
}

TEST_F(RiddleStationTest, AWrongAnswerClosesThePanelAndTheMageStandingOnGetsTheButtonBack) {
    build(kText);
    openAtStation();
    // Picks a button that is certainly wrong: 2 when the right one is 1, otherwise 1.
    const int wrong = rightButton() == 1 ? 2 : 1;
    click("Canvas/RiddlePanel/Answer" + std::to_string(wrong));
    EXPECT_FALSE(shown("Canvas/RiddlePanel"));
    EXPECT_TRUE(movement().enabled());
    EXPECT_TRUE(part<engine::Button>("Canvas/StartRiddleBtn").interactable());
    EXPECT_EQ(object("Station")->transform().position(), engine::Vector3(10, 0, 0));
    // The click itself closes the panel and frees the mage, but the start button is only expected
    // back after a step.
    steps(1);
    EXPECT_TRUE(shown("Canvas/StartRiddleBtn")) << "without leaving the zone";

    // The label now holds the last question: a second start adds nothing and draws again.
    click("Canvas/StartRiddleBtn");
    steps(2);
    // The question left in the label has no answers or number, so parsing it again yields no
    // riddle and the list stays at three.
    EXPECT_EQ(station().riddles.size(), 3u);
    EXPECT_EQ(label("Question"),
              station().riddles[static_cast<std::size_t>(station().currentRiddle)].Question);
}

TEST_F(RiddleStationTest, RightAnswersMoveTheStationTwiceAndTheThirdRetiresIt) {
    build(kText);
    openAtStation();
    // The first right answer applies switch 1 alone: Door1 goes, light 1 comes on, and the second
    // pair keeps its starting state.
    click("Canvas/RiddlePanel/Answer" + std::to_string(rightButton()));
    EXPECT_EQ(object("Station")->transform().position(), engine::Vector3(20, 0, 0));
    EXPECT_FALSE(shown("Canvas/StartRiddleBtn"));
    EXPECT_FALSE(shown("Canvas/RiddlePanel"));
    EXPECT_FALSE(shown("Door1"));
    EXPECT_TRUE(shown("Door2"));
    EXPECT_TRUE(lightOn(1));
    EXPECT_TRUE(lightOn(2));
    steps(3);
    EXPECT_FALSE(shown("Canvas/StartRiddleBtn")) << "the mage was left behind";

    openAtStation();
    click("Canvas/RiddlePanel/Answer" + std::to_string(rightButton()));
    EXPECT_EQ(object("Station")->transform().position(), engine::Vector3(30, 0, 0));
    EXPECT_FALSE(shown("Door2"));
    EXPECT_FALSE(lightOn(2));
    // The third pair must still be untouched here, because it waits for the final answer together
    // with the fourth.
    EXPECT_FALSE(shown("Door3"));
    EXPECT_FALSE(lightOn(3));

    openAtStation();
    click("Canvas/RiddlePanel/Answer" + std::to_string(rightButton()));
    // Both further locations are used up, so the station stays at 30 and its collider is switched
    // off instead.
    EXPECT_EQ(object("Station")->transform().position(), engine::Vector3(30, 0, 0));
    EXPECT_FALSE(part<engine::SphereCollider>("Station").enabled());
    EXPECT_TRUE(shown("Door3")) << "the last two switches are applied together";
    EXPECT_TRUE(shown("Door4"));
    EXPECT_TRUE(lightOn(3));
    EXPECT_TRUE(lightOn(4));
    EXPECT_TRUE(movement().enabled());
    steps(5);
    EXPECT_FALSE(shown("Canvas/StartRiddleBtn")) << "a retired station offers nothing";
}

TEST_F(RiddleStationTest, ARiddleTextWithoutRiddlesClosesThePanelAndNamesTheLanguage) {
    // Set before the scene is built, so that the title and the log message both come out in this
    // language.
    engine::LocalizationService::instance().setCurrentLanguage("Spanish");
    // Neither piece can be read: the first has no answers, the second has no question and one
    // answer too many. The steps are written out here because openAtStation() asserts that the
    // panel opens.
    build("No riddle here;-A-B-C-D-1;");
    moveTo("Mage", {10, 0, 0});
    steps(1);
    click("Canvas/StartRiddleBtn");
    steps(2);
    EXPECT_FALSE(shown("Canvas/RiddlePanel"));
    EXPECT_TRUE(movement().enabled());
    EXPECT_TRUE(part<engine::Button>("Canvas/StartRiddleBtn").interactable());
    // Compares a count, so the message has to be logged exactly once for the failed start.
    EXPECT_EQ(logged("RiddlesManager on \"Station\": the riddle text in Spanish holds no riddle; "
                     "the riddle panel closes"),
              1);
    EXPECT_EQ(label("titleRIddle"), "Descifrar el acertijo");
}

TEST_F(RiddleStationTest,
       TheQuestionLabelCarriesTheLocalisedRiddleTextAndTheTitleFollowsTheLanguage) {
    engine::LocalizationService& service = engine::LocalizationService::instance();
    ASSERT_TRUE(service.readTables("Localization"));
    service.setCurrentLanguage("Japanese");
    build("", true);
    // The title is already translated while the panel is still hidden, before any riddle is
    // started.
    EXPECT_EQ(label("titleRIddle"), "なぞなぞを解読する");
    openAtStation();
    std::vector<Riddles> japanese;
    // Parses the table's text independently of the station; equal lists show that the label passed
    // the whole text on, in the same order.
    RiddlesManager::parseRiddleText(*service.lookup("Riddles", "riddles.text"), japanese);
    EXPECT_EQ(station().riddles, japanese);
}

}  // namespace
}  // namespace game::testing
