/*
 * Turns the text of a note file into a Score, line by line, and stops at the first fault. The
 * first word of a line picks its handler: settings and parts go straight into score_, while bars
 * gather in the open section, current_. closeSection checks that section and moves it to sections_
 * when the next section, the form or the end of the text arrives. finish then copies the sections
 * onto one timeline in the order of the form. Settings must therefore precede sections, a part its
 * own bars, and sections the form.
 */
#include "tools/soundgen/ScoreParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace soundgen {
namespace {

// 48 ticks divide evenly for each length the notes can take: a sixteenth is 12 ticks, dotted 18,
// as a triplet 8. A new value must still divide by 8 and by 3, or lengthTicks would round and bars
// would stop adding up.
constexpr int kBeat = Score::kTicksPerBeat;

// Names of the General MIDI percussion keys the drum parts play.
const std::map<std::string, int, std::less<>>& drumKeys() {
    // Built once, on the first call, and shared from then on. A key without a name here can still
    // be written as its number, see drumKey.
    static const std::map<std::string, int, std::less<>> keys{
        {"kick2", 35},        {"kick", 36},         {"stick", 37},     {"snare", 38},
        {"clap", 39},         {"snare2", 40},       {"floortom", 41},  {"hat", 42},
        {"pedalhat", 44},     {"lowtom", 45},       {"openhat", 46},   {"midtom", 47},
        {"crash", 49},        {"hightom", 50},      {"ride", 51},      {"china", 52},
        {"bell", 53},         {"tambourine", 54},   {"splash", 55},    {"cowbell", 56},
        {"bongo", 60},        {"lowbongo", 61},     {"muteconga", 62}, {"conga", 63},
        {"lowconga", 64},     {"timbale", 65},      {"agogo", 67},     {"cabasa", 69},
        {"maracas", 70},      {"guiro", 73},        {"claves", 75},    {"woodblock", 76},
        {"lowwoodblock", 77}, {"mutetriangle", 80}, {"triangle", 81},  {"shaker", 82},
        {"jingle", 83},       {"chimes", 84},       {"castanets", 85}};
    return keys;
}

// Succeeds only if the whole text is one number: from_chars stops at the first character it cannot
// use, so "12x" leaves end short of the text's end and is refused. Spaces and a leading '+' are
// refused too. The type of out decides whether a fraction is accepted.
template <class N>
bool readNumber(std::string_view text, N& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

// "C4" is MIDI key 60, "F#3" 54, "Bb2" 46.
std::optional<int> pitchKey(std::string_view name) {
    // Semitones above C within one octave. Octaves turn over at C and not at A, which is why A and
    // B hold the highest steps.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    // For "Bb2" the step is 11, the flat makes it 10, and octave 2 adds 12 * 3 = 36, giving 46. A
    // sharp or flat may cross into the next octave: "Cb4" is 59, the same key as "B3".
    int key = kSteps[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        key += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // A name that ends after its sharp or flat, such as "C#", leaves an empty text here, which
    // readNumber refuses.
    int octave = 0;
    if (!readNumber(name.substr(at), octave) || octave < 0 || octave > 9) {
        return std::nullopt;
    }
    key += 12 * (octave + 1);
    // Octave 9 runs past the last MIDI key: "G9" is 127 and passes, "G#9" would be 128 and is
    // refused.
    return key >= 0 && key <= 127 ? std::optional<int>(key) : std::nullopt;
}

// What one part plays in one section. It outlives a single line, so a part may spread its bars
// over several lines of the section, each going on where the last stopped.
struct Bars {
    // Finished bars only. Whenever no bar is open, cursor equals count times barTicks().
    int count = 0;
    int cursor = 0;  // ticks from the section's start
    std::vector<Score::Note> notes;
    std::vector<Score::Note> lastBar;  // relative to its bar's start, for "%"
};

// A section as written, with its notes counted from its own start, so the form can place it at
// more than one point of the piece.
struct Section {
    std::string name;
    // The line of the section's heading. Faults that show only once the section is closed are
    // reported there.
    int line = 0;
    // A part without a line in the section has no entry and is silent for its whole length.
    std::map<std::size_t, Bars> parts;  // by part index
    // Stays 0 until closeSection has checked the bars and works it out.
    int ticks = 0;
};

// Holds the state of one reading. The handlers return false after fail has stored the message, and
// each caller passes the false up at once. An instance serves for one text, since read moves the
// score out of it.
class Reader {
public:
    explicit Reader(const std::string& fileName) : fileName_(fileName) {}

    std::optional<Score> read(std::string_view text, std::string& error) {
        std::istringstream lines{std::string(text)};
        std::string line;
        while (std::getline(lines, line)) {
            // Counted before the line is read, so the first line is 1 in messages.
            ++line_;
            if (!readLine(line)) {
                error = error_;
                return std::nullopt;
            }
        }
        // The last section is still open if no form line closed it, so it must be closed before
        // finish looks through sections_.
        if (!closeSection() || !finish()) {
            error = error_;
            return std::nullopt;
        }
        return std::move(score_);
    }

private:
    // Returns false so that a handler can report and leave in one statement. The message carries
    // the current line_, so a caller that blames an earlier line sets line_ first.
    bool fail(const std::string& message) {
        error_ = fileName_ + ":" + std::to_string(line_) + ": " + message;
        return false;
    }
    // For faults of the whole text, such as a missing tempo, that belong to no single line.
    bool failAtEnd(const std::string& message) {
        error_ = fileName_ + ": " + message;
        return false;
    }

    bool readLine(std::string text) {
        // A comment starts with a word that starts with '#' (F#4 is a pitch).
        for (std::size_t at = text.find('#'); at != std::string::npos;
             at = text.find('#', at + 1)) {
            // The cast is needed because isspace is undefined for negative values, which a plain
            // char outside ASCII may have.
            if (at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]))) {
                text.resize(at);
                break;
            }
        }
        // Spaces around each '|' make it a token of its own, so "C4:q|D4:q" reads the same as
        // "C4:q | D4:q".
        std::string spaced;
        for (const char c : text) {
            spaced += c == '|' ? std::string(" | ") : std::string(1, c);
        }
        std::istringstream words(spaced);
        std::vector<std::string> tokens;
        // Splitting on white space also drops the carriage return that a file with Windows line
        // ends leaves on each line.
        for (std::string word; words >> word;) {
            tokens.push_back(word);
        }
        if (tokens.empty()) {
            return true;
        }
        const std::string& head = tokens[0];
        if (head == "tempo" || head == "beats" || head == "swing") {
            return readSetting(tokens);
        }
        if (head == "part") {
            return readPart(tokens);
        }
        if (head == "section") {
            return readSection(tokens);
        }
        if (head == "form") {
            return readForm(tokens);
        }
        // Any other first word is taken as a part's name, so a misspelt keyword is reported by
        // readBars as neither a setting nor a declared part.
        return readBars(tokens);
    }

    bool readSetting(const std::vector<std::string>& tokens) {
        const std::string& name = tokens[0];
        if (tokens.size() != 2) {
            return fail(name + " takes one number");
        }
        // Bars are measured with beatsPerBar and the running length with tempo as they are read,
        // so a later change would contradict what has already been checked.
        if (!sections_.empty() || current_) {
            return fail(name + " must come before the first section");
        }
        double value = 0.0;
        const bool number = readNumber(std::string_view(tokens[1]), value);
        if (name == "tempo") {
            if (!number || value < 20.0 || value > 300.0) {
                return fail("tempo must be 20 to 300 beats per minute, not " + tokens[1]);
            }
            score_.tempo = value;
        } else if (name == "beats") {
            // 3.5 parses as a number but differs from its whole part 3, so it is refused.
            if (!number || value < 1.0 || value > 12.0 || value != static_cast<int>(value)) {
                return fail("beats must be a whole number of beats per bar, 1 to 12, not " +
                            tokens[1]);
            }
            score_.beatsPerBar = static_cast<int>(value);
        } else {
            if (!number || value < 0.5 || value > 0.75) {
                return fail("swing must be 0.5 (straight) to 0.75, not " + tokens[1]);
            }
            score_.swing = value;
        }
        return true;
    }

    bool readPart(const std::vector<std::string>& tokens) {
        // The words come in pairs: "part" with the name, then each setting with its value. An odd
        // count means that a setting lacks its value.
        if (tokens.size() < 4 || tokens.size() % 2 != 0) {
            return fail(
                "a part is \"part NAME program N\" or \"part NAME kit N\", then "
                "\"volume N\", \"pan N\" and \"reverb N\" as wished");
        }
        const std::string& name = tokens[1];
        // partIndex gives an optional, so a part at index 0 still counts as found.
        if (partIndex(name) || name == "part" || name == "section" || name == "form") {
            return fail("part \"" + name + "\" is declared twice or has a reserved name");
        }
        Score::Part part;
        part.name = name;
        bool instrument = false;
        for (std::size_t i = 2; i + 1 < tokens.size(); i += 2) {
            const std::string& key = tokens[i];
            int value = 0;
            const bool number = readNumber(std::string_view(tokens[i + 1]), value);
            // Only pan has a negative side; the other settings share the MIDI range 0 to 127.
            const bool signedRange = key == "pan";
            const int low = signedRange ? -100 : 0;
            const int high = signedRange ? 100 : 127;
            if (key != "program" && key != "kit" && key != "volume" && key != "pan" &&
                key != "reverb") {
                return fail("part \"" + name + "\": unknown setting \"" + key + "\"");
            }
            if (!number || value < low || value > high) {
                return fail("part \"" + name + "\": " + key + " must be " + std::to_string(low) +
                            " to " + std::to_string(high) + ", not " + tokens[i + 1]);
            }
            if (key == "program" || key == "kit") {
                // "program" and "kit" both fill part.program, so a second one would silently
                // replace the first. The remaining settings may repeat, and the last one counts.
                if (instrument) {
                    return fail("part \"" + name + "\" names two instruments");
                }
                instrument = true;
                part.drums = key == "kit";
                part.program = value;
            } else {
                (key == "volume" ? part.volume : key == "pan" ? part.pan : part.reverb) = value;
            }
        }
        if (!instrument) {
            return fail("part \"" + name + "\" needs \"program N\" or \"kit N\"");
        }
        // The new part is not in the list yet, so both limits below compare against the parts
        // declared before it.
        const auto drumParts = std::count_if(score_.parts.begin(), score_.parts.end(),
                                             [](const Score::Part& p) { return p.drums; });
        if (part.drums && drumParts > 0) {
            return fail("only one part can play drums");
        }
        // MIDI has 16 channels and one is kept for the drums, whether or not a drum part exists.
        // With 15 instruments declared, the next one is refused.
        if (!part.drums && static_cast<long>(score_.parts.size()) - drumParts >= 15) {
            return fail("at most 15 instrument parts fit the synthesizer's channels");
        }
        // Parts are only ever added at the end, so the indexes that sections keep stay right even
        // when parts are declared between sections.
        score_.parts.push_back(std::move(part));
        return true;
    }

    bool readSection(const std::vector<std::string>& tokens) {
        if (tokens.size() != 2) {
            return fail("a section is \"section NAME\"");
        }
        // Closing first puts the section before this one into sections_, where the search for a
        // duplicate name finds it, and reports its faults ahead of any in this heading.
        if (!closeSection()) {
            return false;
        }
        if (findSection(tokens[1]) != nullptr) {
            return fail("section \"" + tokens[1] + "\" appears twice");
        }
        if (!form_.empty()) {
            return fail("sections must come before the form");
        }
        // The heading's line is kept because line_ will have moved on by the time the section is
        // checked.
        current_ = Section{tokens[1], line_, {}, 0};
        return true;
    }

    bool readForm(const std::vector<std::string>& tokens) {
        if (!closeSection()) {
            return false;
        }
        if (tokens.size() < 2 || !form_.empty()) {
            return fail("the form is one line \"form NAME NAME ...\" of section names");
        }
        // A value above 0 also tells finish that a form was written, so that it blames this line
        // for a piece that is too long.
        formLine_ = line_;
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            // Names are checked here and no section can follow the form, so finish can look each
            // one up without a test. A name may appear more than once.
            if (findSection(tokens[i]) == nullptr) {
                return fail("the form names section \"" + tokens[i] + "\", which is not written");
            }
            form_.push_back(tokens[i]);
        }
        return true;
    }

    bool readBars(const std::vector<std::string>& tokens) {
        const std::optional<std::size_t> index = partIndex(tokens[0]);
        if (!index) {
            return fail("\"" + tokens[0] + "\" is neither a setting nor a declared part");
        }
        if (!current_) {
            return fail("bars of \"" + tokens[0] + "\" must stand inside a section");
        }
        // tooLong divides by the tempo, which is 0 until it is set.
        if (score_.tempo <= 0.0) {
            return fail("the tempo must be set before the first bars");
        }
        const Score::Part& part = score_.parts[*index];
        // Creates the entry on the part's first line in this section and finds it again on later
        // ones.
        Bars& bars = current_->parts[*index];
        // The notes of the open bar, counted from barStart, gathered alongside bars.notes so that
        // a following "%" can repeat them.
        std::vector<Score::Note> bar;
        int barStart = bars.cursor;
        // True once the bar has a token, even a rest. An empty bar is not counted, so a '|' at the
        // start or end of a line, or two in a row, changes nothing.
        bool open = false;
        // Ends the open bar, if there is one, after checking its length. In four-beat time a bar
        // must be 192 ticks; three quarters give 144 and the message says 3 beats.
        auto closeBar = [&]() {
            if (!open) {
                return true;
            }
            const int length = bars.cursor - barStart;
            if (length != barTicks()) {
                return fail("bar " + std::to_string(bars.count + 1) + " of " + part.name +
                            " lasts " + beatsText(length) + " beats; a bar has " +
                            std::to_string(score_.beatsPerBar));
            }
            if (tooLong(bars.cursor)) {
                return fail(lengthFault());
            }
            bars.lastBar = bar;
            ++bars.count;
            bar.clear();
            barStart = bars.cursor;
            open = false;
            return true;
        };
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            if (token == "|") {
                if (!closeBar()) {
                    return false;
                }
            } else if (token == "%") {
                if (open || bars.count == 0) {
                    return fail("\"%\" repeats the bar before it and must stand alone in its bar");
                }
                // lastBar counts from its bar's start, so adding the cursor puts each copy into
                // the new bar.
                for (Score::Note note : bars.lastBar) {
                    note.start += bars.cursor;
                    bars.notes.push_back(std::move(note));
                }
                // The repeated bar becomes the current one, so closeBar stores it as lastBar again
                // and "% | %" repeats the same bar twice.
                bar = bars.lastBar;
                bars.cursor += barTicks();
                if (tooLong(bars.cursor)) {
                    return fail(lengthFault());
                }
                // The bar is already full, so only a '|' or the end of the line can follow; a
                // further note makes it too long.
                open = true;
            } else if (!readNote(token, part, bars, bar, barStart)) {
                return false;
            } else {
                open = true;
                // A bar already too long is reported at once, before its notes pile up.
                if (bars.cursor - barStart > barTicks()) {
                    // The length is already wrong here, so closeBar returns false with the
                    // message.
                    return closeBar();
                }
            }
        }
        // The end of a line closes its last bar as a '|' would, so a bar cannot run on into the
        // next line.
        return closeBar();
    }

    // One note token "KEYS:LENGTH": a chord of '+'-joined keys, "r" (a rest) or "~" (holds the
    // note before it longer), then w, h, q, e or s (whole to sixteenth), '.' (dotted) or 't'
    // (triplet), and '!' (accented) or '?' (soft).
    bool readNote(const std::string& token, const Score::Part& part, Bars& bars,
                  std::vector<Score::Note>& bar, int barStart) {
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos) {
            return fail("note \"" + token + "\" needs a length: KEYS:LENGTH, as in C4:q");
        }
        const std::string keys = token.substr(0, colon);
        std::string length = token.substr(colon + 1);
        int velocityChange = 0;
        if (!length.empty() && (length.back() == '!' || length.back() == '?')) {
            // Stripped before lengthTicks, which knows only the letter and its '.' or 't'.
            velocityChange = length.back() == '!' ? 20 : -30;
            length.pop_back();
        }
        const std::optional<int> ticks = lengthTicks(length);
        if (!ticks) {
            return fail("note \"" + token + "\": unknown length \"" + length +
                        "\" (w, h, q, e or s, then '.' or 't' as wished)");
        }
        // The cursor moves on for rests and holds as well; a rest is nothing but this step.
        const int start = bars.cursor;
        bars.cursor += *ticks;
        if (keys == "r") {
            return true;
        }
        if (keys == "~") {
            // The last note must end exactly where the hold begins. After a rest it ended earlier,
            // and at the start of a section there is none, so neither can be held.
            if (bars.notes.empty() || bars.notes.back().start + bars.notes.back().length != start) {
                return fail("\"" + token + "\" holds nothing: no note ends where it starts");
            }
            bars.notes.back().length += *ticks;
            // In a hold at the start of a bar, the note belongs to the bar before and this bar's
            // own list is still empty. The note grows, but a "%" after this bar does not repeat
            // the held part.
            if (!bar.empty()) {
                bar.back().length += *ticks;
            }
            return true;
        }
        Score::Note note;
        note.start = start;
        note.length = *ticks;
        // The loop also runs when at equals the size, so that the empty name after a trailing '+',
        // as in "C4+", is looked up and refused. For "C4+E4" at goes 0, 3, 6 and stops.
        for (std::size_t at = 0; at <= keys.size();) {
            const std::size_t plus = std::min(keys.find('+', at), keys.size());
            const std::string name = keys.substr(at, plus - at);
            const std::optional<int> key = part.drums ? drumKey(name) : pitchKey(name);
            if (!key) {
                return fail(part.drums ? "\"" + name + "\" is not a drum of the kit"
                                       : "\"" + name + "\" is not a pitch like C4, F#3 or Bb2");
            }
            note.keys.push_back(*key);
            if (note.keys.size() > ScoreParser::kMaxChordKeys) {
                return fail("note \"" + token.substr(0, 40) + "...\" strikes more than " +
                            std::to_string(ScoreParser::kMaxChordKeys) + " keys at once");
            }
            at = plus + 1;
        }
        const int inBar = start - barStart;
        // The first beat of a bar is struck hardest, other beats less, and notes between beats
        // least. In ticks from the bar's start, 0 gives 100, 48 gives 88 and 24 gives 76.
        const int accent = inBar == 0 ? 100 : inBar % kBeat == 0 ? 88 : 76;
        // With these numbers the result runs from 46 (soft, off the beat) to 120 (accented, first
        // beat). The clamp guards later changes: a MIDI note-on with velocity 0 means note-off.
        note.velocity = std::clamp(accent + velocityChange, 1, 127);
        // The section's list keeps the start counted from the section; the copy for "%" is then
        // shifted to count from the bar.
        bars.notes.push_back(note);
        note.start = inBar;
        bar.push_back(note);
        return true;
    }

    // Tries the names first, then a plain key number, so "snare" and "38" are the same drum.
    static std::optional<int> drumKey(const std::string& name) {
        const auto found = drumKeys().find(name);
        if (found != drumKeys().end()) {
            return found->second;
        }
        int key = 0;
        return readNumber(std::string_view(name), key) && key >= 0 && key <= 127
                   ? std::optional<int>(key)
                   : std::nullopt;
    }

    static std::optional<int> lengthTicks(const std::string& text) {
        if (text.empty() || text.size() > 2) {
            return std::nullopt;
        }
        const std::string kinds = "whqes";
        const std::size_t kind = kinds.find(text[0]);
        if (kind == std::string::npos) {
            return std::nullopt;
        }
        // The place of the letter in "whqes" is the number of halvings of a whole note: w is 192
        // ticks, h 96, q 48, e 24 and s 12.
        const int ticks = 4 * kBeat >> kind;
        if (text.size() == 1) {
            return ticks;
        }
        // A dot adds half the length and a triplet takes two thirds of it: "q." is 72 ticks, "qt"
        // is 32, so three "qt" fill a half note.
        if (text[1] == '.') {
            return ticks * 3 / 2;
        }
        return text[1] == 't' ? std::optional<int>(ticks * 2 / 3) : std::nullopt;
    }

    // Does nothing when no section is open, so the handlers and read can call it freely. Each part
    // that has a line in the section must have the same number of bars, or the parts would drift
    // apart when sections are joined.
    bool closeSection() {
        if (!current_) {
            return true;
        }
        Section section = std::move(*current_);
        current_.reset();
        const auto longest = std::max_element(
            section.parts.begin(), section.parts.end(),
            [](const auto& a, const auto& b) { return a.second.count < b.second.count; });
        // No entries means that no part has a line here; a count of 0 means that the lines held a
        // name but no bars.
        if (longest == section.parts.end() || longest->second.count == 0) {
            // Reading has already passed the section, so the message is pointed back at its
            // heading.
            line_ = section.line;
            return fail("section \"" + section.name + "\" has no bars");
        }
        for (const auto& [index, bars] : section.parts) {
            if (bars.count != longest->second.count) {
                line_ = section.line;
                return fail("section \"" + section.name + "\": " + score_.parts[index].name +
                            " has " + std::to_string(bars.count) + " bars, " +
                            score_.parts[longest->first].name + " has " +
                            std::to_string(longest->second.count));
            }
        }
        // Taken before the section is moved away, because longest points into it.
        section.ticks = longest->second.count * barTicks();
        sections_.push_back(std::move(section));
        return true;
    }

    bool finish() {
        if (score_.tempo <= 0.0) {
            return failAtEnd("needs a tempo line (\"tempo 96\")");
        }
        if (sections_.empty()) {
            return failAtEnd("has no section of bars");
        }
        // Without a form the sections play once each, in the order written.
        if (form_.empty()) {
            for (const Section& section : sections_) {
                form_.push_back(section.name);
            }
        }
        for (const std::string& name : form_) {
            const Section& section = *findSection(name);
            // The form repeats sections: the whole piece is checked as it grows, and a fault
            // names the form (or, without one, the section that makes the piece too long).
            line_ = formLine_ > 0 ? formLine_ : section.line;
            // Checked before the notes are copied, so a form with many repeats stops at the limit
            // instead of filling memory first.
            if (tooLong(score_.ticks + section.ticks)) {
                return fail(lengthFault());
            }
            // Each note is copied, not moved, because the form may name the section again.
            // score_.ticks is still the start of this section and grows only after all its parts
            // are placed.
            for (const auto& [index, bars] : section.parts) {
                for (Score::Note note : bars.notes) {
                    note.start += score_.ticks;
                    score_.parts[index].notes.push_back(std::move(note));
                }
            }
            score_.ticks += section.ticks;
        }
        return true;
    }

    // Gives an index and not a pointer, since score_.parts may move its elements when it grows.
    std::optional<std::size_t> partIndex(const std::string& name) const {
        for (std::size_t i = 0; i < score_.parts.size(); ++i) {
            if (score_.parts[i].name == name) {
                return i;
            }
        }
        return std::nullopt;
    }
    // The pointer holds only until sections_ next grows, so callers use it at once.
    const Section* findSection(const std::string& name) const {
        for (const Section& section : sections_) {
            if (section.name == name) {
                return &section;
            }
        }
        return current_ && current_->name == name ? &*current_ : nullptr;
    }
    int barTicks() const { return score_.beatsPerBar * kBeat; }
    // Whether a piece of that many ticks plays longer than a track may (the tempo is set before
    // any bar is read).
    bool tooLong(long long ticks) const {
        // At 96 beats per minute, 23040 ticks are 480 beats, or exactly 300 seconds, which is
        // still allowed; one tick more is not.
        return static_cast<double>(ticks) / kBeat * 60.0 / score_.tempo > ScoreParser::kMaxSeconds;
    }
    static std::string lengthFault() {
        return "the track plays longer than " + std::to_string(ScoreParser::kMaxSeconds) +
               " seconds, the most a track may last";
    }
    // A stream drops needless zeros, so 72 ticks read "1.5", where std::to_string would give
    // "1.500000".
    static std::string beatsText(int ticks) {
        std::ostringstream text;
        text << static_cast<double>(ticks) / kBeat;
        return text.str();
    }

    std::string fileName_;
    int line_ = 0;
    std::string error_;
    Score score_;
    std::vector<Section> sections_;
    std::optional<Section> current_;
    std::vector<std::string> form_;
    int formLine_ = 0;
};

}  // namespace

// Each call uses a Reader of its own, so nothing carries over between texts. fileName only appears
// in messages; no file is opened.
std::optional<Score> ScoreParser::parse(std::string_view text, const std::string& fileName,
                                        std::string& error) {
    return Reader(fileName).read(text, error);
}

std::optional<Score> ScoreParser::parseFile(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which parse then reports as lacking a tempo line.
    text << file.rdbuf();
    return parse(text.str(), path, error);
}

}  // namespace soundgen
