/*
 * Feeds small score texts to ScoreParser::parse and checks the Score or the error message that
 * comes back. One test follows a whole waltz through settings, parts, sections and form to a list
 * of timed notes, which expectNotes compares field by field. Another checks how ticks turn into
 * seconds under swing. The last runs a table of faulty texts and looks for the file name, line and
 * wording in the error. Expected times are written in ticks, as multiples and fractions of a beat.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/soundgen/ScoreParser.h"

namespace soundgen::testing {
namespace {

// Expected times divide this by 2, 3 and 4 in integers, so the ticks of a beat must split evenly
// by these for the expectations to be exact.
constexpr int kBeat = Score::kTicksPerBeat;

// The keys of a chord stand in one entry, in the order the score writes them, since they are
// compared as a vector.
struct Expected {
    int start;
    int length;
    std::vector<int> keys;
    int velocity;
};

void expectNotes(const Score::Part& part, const std::vector<Expected>& expected) {
    // The assertion leaves this helper before the loop could index past the shorter list. It does
    // not end the calling test, which carries on with its next check.
    ASSERT_EQ(part.notes.size(), expected.size()) << part.name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Score::Note& note = part.notes[i];
        EXPECT_EQ(note.start, expected[i].start) << part.name << " note " << i;
        EXPECT_EQ(note.length, expected[i].length) << part.name << " note " << i;
        EXPECT_EQ(note.keys, expected[i].keys) << part.name << " note " << i;
        EXPECT_EQ(note.velocity, expected[i].velocity) << part.name << " note " << i;
    }
}

TEST(ScoreParserTest, NotesChordsHoldsRepeatsAndTheFormLandOnOneTimeline) {
    const char* text = R"(# a waltz
tempo 120
beats 3
part lead program 0 volume 90 pan -50   # a piano
part kit  kit 8
section A
lead | C4:q E4+G4:h | ~:q r:e F#4:e! Bb3:et Bb3:et Bb3:et? |
kit  | kick:q hat:q 42:q | % |
section B
lead | C5:h. |
form B A
)";
    std::string error;
    const std::optional<Score> score = ScoreParser::parse(text, "waltz.notes", error);
    ASSERT_TRUE(score) << error;
    EXPECT_EQ(score->tempo, 120.0);
    // At 120 beats a minute a beat lasts half a second, so these 9 beats make the 4.5 seconds
    // checked next.
    EXPECT_EQ(score->ticks, 9 * kBeat);  // B (one bar of three beats), then A (two bars)
    EXPECT_DOUBLE_EQ(score->seconds(), 4.5);
    ASSERT_EQ(score->parts.size(), 2u);
    const Score::Part& lead = score->parts[0];
    EXPECT_FALSE(lead.drums);
    EXPECT_EQ(lead.volume, 90);
    EXPECT_EQ(lead.pan, -50);
    // Section A starts after B's single bar, because the form puts B first. F#4 comes after that
    // bar, A's first bar, a held quarter and an eighth rest: 3 + 1 + 0.5 = 4.5 beats past a.
    const int a = 3 * kBeat;
    // The first beat of a bar is stronger, other beats less, notes between beats softer;
    // '!' accents and '?' softens.
    expectNotes(lead, {{0, 3 * kBeat, {72}, 100},
                       {a, kBeat, {60}, 100},
                       {a + kBeat, 3 * kBeat, {64, 67}, 88},  // held into the second bar
                       {a + 9 * kBeat / 2, kBeat / 2, {66}, 96},
                       {a + 5 * kBeat, kBeat / 3, {58}, 88},
                       {a + 5 * kBeat + kBeat / 3, kBeat / 3, {58}, 76},
                       {a + 5 * kBeat + 2 * kBeat / 3, kBeat / 3, {58}, 46}});
    const Score::Part& kit = score->parts[1];
    EXPECT_TRUE(kit.drums);
    EXPECT_EQ(kit.program, 8);
    // The kit has no line in section B, so its first note falls at a. The "%" bar gives the same
    // three notes again, three beats later, and "hat" and 42 name the same key.
    expectNotes(kit, {{a, kBeat, {36}, 100},
                      {a + kBeat, kBeat, {42}, 88},
                      {a + 2 * kBeat, kBeat, {42}, 88},
                      {a + 3 * kBeat, kBeat, {36}, 100},
                      {a + 4 * kBeat, kBeat, {42}, 88},
                      {a + 5 * kBeat, kBeat, {42}, 88}});
}

TEST(ScoreParserTest, SwingDelaysTheSecondEighthOfEachBeat) {
    std::string error;
    const std::optional<Score> score = ScoreParser::parse(
        "tempo 60\nswing 0.625\npart p program 0\nsection A\np | C4:w |\n", "s.notes", error);
    ASSERT_TRUE(score) << error;
    // At tempo 60 a beat lasts one second, so the middle of a beat moves from 0.5 to 0.625 s.
    // Times before the middle stretch in proportion (a quarter of a beat is at 0.3125 s), while
    // whole beats keep their place.
    EXPECT_DOUBLE_EQ(score->secondsAt(kBeat / 2), 0.625);
    EXPECT_DOUBLE_EQ(score->secondsAt(kBeat / 4), 0.3125);
    EXPECT_DOUBLE_EQ(score->secondsAt(3 * kBeat), 3.0);
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(ScoreParserTest, FaultsNameTheFileAndLine) {
    const std::string head = "tempo 90\nbeats 3\npart lead program 0\npart kit kit 0\nsection A\n";
    // At tempo 90 a bar of three beats lasts 2 s, so 150 bars fill the 300 seconds exactly and 151
    // are the fewest that go over. The million sixteenths must be refused at the thirteenth, where
    // the bar reaches 3.25 beats.
    const struct {
        std::string text;
        // A part of the message is enough, so a case can leave out the end of the wording.
        std::string expected;
    } cases[] = {
        {head + "lead | C4:w |\n", "song.notes:6: bar 1 of lead lasts 4 beats; a bar has 3"},
        {head + "lead | C4:h. |\nlead | C4:q D4:q |\n", "song.notes:7: bar 2 of lead lasts 2"},
        {head + "lead | H4:h. |\n", "song.notes:6: \"H4\" is not a pitch"},
        {head + "kit | boom:h. |\n", "song.notes:6: \"boom\" is not a drum"},
        {head + "lead | C4:x C4:h |\n", "song.notes:6: note \"C4:x\": unknown length"},
        {head + "lead | C4 |\n", "song.notes:6: note \"C4\" needs a length"},
        {head + "bass | C2:h. |\n", "song.notes:6: \"bass\" is neither a setting nor a declared"},
        {head + "lead | r:h ~:q |\n", "song.notes:6: \"~:q\" holds nothing"},
        {head + "lead | % |\n", "song.notes:6: \"%\" repeats the bar before it"},
        {head + "lead | C4:h. | C4:h. |\nkit | kick:h. |\n",
         "song.notes:5: section \"A\": kit has 1 bars, lead has 2"},
        {head + "lead | C4:h. |\nform A C\n", "song.notes:7: the form names section \"C\""},
        {head + "lead | C4:h. |\ntempo 80\n", "song.notes:7: tempo must come before"},
        {"tempo 90\npart lead program 200\n",
         "song.notes:2: part \"lead\": program must be 0 to 127"},
        {"tempo 90\npart a kit 0\npart b kit 8\n", "song.notes:3: only one part can play drums"},
        {"tempo 900\n", "song.notes:1: tempo must be 20 to 300"},
        {"beats 4\npart lead program 0\nsection A\nlead | C4:w |\n",
         "song.notes:4: the tempo must be set"},
        {"tempo 90\npart lead program 0\n", "song.notes: has no section of bars"},
        // A track is at most five minutes long, however it is made so long (a bar lasts 2 s).
        {head + "lead | C4:h. |\nform" + repeated(" A", 5000) + "\n",
         "song.notes:7: the track plays longer than 300 seconds, the most a track may last"},
        {head + "lead |" + repeated(" C4:h. |", 151) + "\n",
         "song.notes:6: the track plays longer"},
        {head + "lead | C4:h. |\nlead |" + repeated(" % |", 150) + "\n",
         "song.notes:7: the track plays longer"},
        {"tempo 90\nbeats 3\npart lead program 0\n" +
             [] {
                 std::string sections;
                 for (int i = 0; i < 200; ++i) {
                     sections += "section S" + std::to_string(i) + "\nlead | C4:h. |\n";
                 }
                 return sections;
             }(),
         "song.notes:304: the track plays longer"},
        {head + "lead | C4" + repeated("+C4", 16) + ":h. |\n", "keys at once"},
        {head + "lead |" + repeated(" C4:s", 1000000) + " |\n",
         "song.notes:6: bar 1 of lead lasts 3.25 beats"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The printed text is cut to 200 characters because some cases run to megabytes.
        EXPECT_FALSE(ScoreParser::parse(c.text, "song.notes", error)) << c.text.substr(0, 200);
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "for\n"
            << c.text.substr(0, 200) << "got: " << error << "\nwanted: " << c.expected;
    }
}

}  // namespace
}  // namespace soundgen::testing
