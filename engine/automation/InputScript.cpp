/*
 * Turns the text of an input script into a list of commands plus the run's seed and frame
 * durations. InputScript::parse walks the lines once: run settings go straight into the script,
 * and each remaining line gets its own LineParser, which takes words off the front and fills one
 * ScriptCommand. Two values carry over from line to line, the timeout in force and the latest time
 * seen, so the order of lines matters. Parsers report a fault as a text, empty when all is well;
 * the first fault ends the parse with file and line number, and no partial script is returned.
 */
#include "engine/automation/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/automation/ScriptAction.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/automation/ScriptLine.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/KeyTable.h"

namespace engine {
namespace {

std::string_view trim(std::string_view s) {
    return ScriptLine::trim(s);
}

// Splits off the first blank-separated word.
std::string_view nextWord(std::string_view& rest) {
    // The word is cut from the front and rest moves on to what the line has left, so successive
    // calls read successive words; an empty word means there are none left.
    ScriptLine line(rest);
    const std::string_view word = line.word();
    rest = line.written();
    return word;
}

template <class N>
bool parseNumber(std::string_view word, N& out) {
    if (word.empty()) {
        return false;
    }
    // The whole word has to be the number: "12x" stops at the x and is refused, as is a value too
    // large for N. For a double, from_chars also takes "inf" and "nan", so callers that need a
    // finite number check for that themselves.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc{} && end == word.data() + word.size();
}

bool parseFinite(std::string_view word, float& out) {
    return ScriptLine::finite(word, out);
}

bool parseSeconds(std::string_view word, float& out) {
    // Zero passes here, which suits "wait 0"; the timeout line adds its own check for more than 0.
    return parseFinite(word, out) && out >= 0.0f;
}

// Parses one line and is then done with: rest_ shrinks as words are taken, so the order of the
// reads is the grammar. It views the caller's text and refers to the caller's command table, and
// both must outlive it.
class LineParser {
public:
    LineParser(std::string_view text, int line, const ScriptCommands& added)
        : rest_(text), line_(line), added_(added) {}

    // timeout is the limit in force; a "timeout" line changes it and gives no command.
    std::string parse(ScriptCommand& command, float& timeout, bool& isCommand) {
        command.line = line_;
        isCommand = true;
        std::string_view verb = nextWord(rest_);
        if (verb == "at") {
            double time = 0.0;
            if (!parseNumber(nextWord(rest_), time) || !std::isfinite(time) || time < 0.0) {
                return "expects a time in seconds (0 or more) after \"at\"";
            }
            command.time = time;
            verb = nextWord(rest_);
        }
        // The command as written but without its time: "at 2.5 click Play" gives time 2.5 and
        // source "click Play".
        command.source =
            std::string(verb) + (trim(rest_).empty() ? "" : " " + std::string(trim(rest_)));
        // Each command takes a copy of the limit in force, so a timeout line changes only the
        // commands after it.
        command.timeout = timeout;
        if (verb == "timeout") {
            isCommand = false;
            // The checks run left to right: the number has to be taken off before atEnd() can tell
            // whether anything follows it.
            if (command.time || !parseSeconds(nextWord(rest_), timeout) || timeout <= 0.0f ||
                !atEnd()) {
                return "expects \"timeout S\" with a number of seconds above 0 and no time";
            }
            return {};
        }
        return parseCommand(verb, command);
    }

private:
    std::string parseCommand(std::string_view verb, ScriptCommand& command) {
        using Kind = ScriptCommand::Kind;
        if (verb == "click" || verb == "press") {
            command.kind = verb == "click" ? Kind::Click : Kind::Press;
            return readName(command.name, "an object name");
        }
        if (verb == "key") {
            command.kind = Kind::Key;
            // The name is looked up in the key table at once, so a misspelt key fails when the
            // script is read and not in the middle of a run.
            command.name = std::string(trim(rest_));
            if (!KeyTable::keyNamed(command.name)) {
                return "expects \"key NAME\" with one of " + KeyTable::knownKeyNames();
            }
            return {};
        }
        if (verb == "joystick" || verb == "hover") {
            command.kind = verb == "joystick" ? Kind::Joystick : Kind::Hover;
            // "off" is tested against the whole rest before any number is read, since nextWord
            // would use the word up. It is kept in name, which stays unset here when two numbers
            // are given.
            if (trim(rest_) == "off") {
                command.name = "off";
                return {};
            }
            if (!parseFinite(nextWord(rest_), command.x) ||
                !parseFinite(nextWord(rest_), command.y) || !atEnd()) {
                return "expects \"" + std::string(verb) + " H V\" with two numbers, or \"" +
                       std::string(verb) + " off\"";
            }
            return {};
        }
        if (verb == "touch") {
            command.kind = Kind::Touch;
            // Id and phase are both taken off before either is checked, because the condition
            // below goes on to read X and Y from what remains. In "touch 0 down 120 80" those are
            // 120 and 80.
            std::string_view id = nextWord(rest_);
            command.touchPhase = std::string(nextWord(rest_));
            if (!parseNumber(id, command.fingerId) ||
                (command.touchPhase != "down" && command.touchPhase != "move" &&
                 command.touchPhase != "up") ||
                !parseFinite(nextWord(rest_), command.x) ||
                !parseFinite(nextWord(rest_), command.y) || !atEnd()) {
                return "expects \"touch ID down|move|up X Y\"";
            }
            return {};
        }
        if (verb == "select") {
            command.kind = Kind::Select;
            // The name is a single word here and everything after it is the text: "select Slot Two
            // Words" gives name "Slot" and text "Two Words".
            command.name = std::string(nextWord(rest_));
            command.text = std::string(trim(rest_));
            if (command.name.empty() || command.text.empty()) {
                return "expects \"select NAME TEXT\"";
            }
            return {};
        }
        if (verb == "expect-scene") {
            command.kind = Kind::ExpectScene;
            return readName(command.name, "a scene name");
        }
        if (verb == "expect-log") {
            command.kind = Kind::ExpectLog;
            return readText(command.name);
        }
        if (verb == "expect-active") {
            command.kind = Kind::ExpectActive;
            // The flag is split off at the last blank, so the name may hold blanks itself:
            // "expect-active Main Menu true" gives "Main Menu" and true. A lone "true" has no
            // blank and is refused, as it names no object.
            const std::string_view all = trim(rest_);
            const auto blank = all.find_last_of(" \t");
            const std::string_view flag =
                blank == std::string_view::npos ? all : all.substr(blank + 1);
            if (blank == std::string_view::npos || (flag != "true" && flag != "false")) {
                return "expects \"expect-active NAME true|false\"";
            }
            command.name = std::string(trim(all.substr(0, blank)));
            command.expectActive = flag == "true";
            return {};
        }
        if (verb == "wait") {
            command.kind = Kind::Wait;
            if (!parseSeconds(nextWord(rest_), command.seconds) || !atEnd()) {
                return "expects \"wait S\" with a number of seconds";
            }
            return {};
        }
        if (verb == "walk-to") {
            command.kind = Kind::WalkTo;
            // The optional distance has to come off first, because readName takes all that is
            // left: "walk-to within 2 Red Door" gives reach 2 and name "Red Door".
            if (!readReach(command.reach)) {
                return "expects \"walk-to within R NAME\" with a distance above 0";
            }
            return readName(command.name, "an object name");
        }
        if (verb == "wait-until") {
            return parseCondition(command);
        }
        // Added commands are looked up last, so one registered under a built-in verb is not
        // reached.
        if (const ScriptCommands::Parser* parser = added_.find(verb)) {
            return parseAdded(*parser, command);
        }
        return "has an unknown command \"" + std::string(verb) + "\"";
    }

    // Hands the rest of the line to a registered parser, which returns the action or null with the
    // reason in fault. rest_ is not moved on and atEnd() is not asked, so refusing surplus words
    // is up to that parser. On success the command owns the action.
    std::string parseAdded(const ScriptCommands::Parser& parser, ScriptCommand& command) {
        command.kind = ScriptCommand::Kind::Added;
        ScriptLine line(rest_);
        std::string fault;
        std::unique_ptr<ScriptAction> action = parser(line, fault);
        if (action == nullptr) {
            return fault.empty() ? "cannot be read" : fault;
        }
        command.action = std::move(action);
        return {};
    }

    std::string parseCondition(ScriptCommand& command) {
        using Condition = ScriptCommand::Condition;
        command.kind = ScriptCommand::Kind::WaitUntil;
        const std::string_view what = nextWord(rest_);
        if (what == "log") {
            command.condition = Condition::Log;
            return readText(command.name);
        }
        if (what == "active" || what == "inactive" || what == "scene" || what == "still") {
            // The test above lets only four words through, so the last branch can only be "still".
            command.condition = what == "active"     ? Condition::Active
                                : what == "inactive" ? Condition::Inactive
                                : what == "scene"    ? Condition::Scene
                                                     : Condition::Still;
            return readName(command.name, what == "scene" ? "a scene name" : "an object name");
        }
        return "expects \"wait-until active|inactive|scene|still NAME\" or \"wait-until log TEXT\"";
    }

    bool atEnd() const { return trim(rest_).empty(); }

    // An optional "within R" before a name; false when R is not a distance above 0.
    bool readReach(float& reach) {
        // rest_ moves on even when the distance is refused; that does no harm, as the caller then
        // gives up on the line.
        ScriptLine line(rest_);
        const bool fits = line.within(reach);
        rest_ = line.written();
        return fits;
    }

    std::string readName(std::string& out, const char* what) {
        out = std::string(trim(rest_));
        return out.empty() ? std::string("expects ") + what : std::string{};
    }

    // A log text keeps its blanks exactly, but for the one separating it from the command.
    std::string readText(std::string& out) {
        // rest_ still begins with the blank that ended the previous word, and substr(1) drops just
        // that one: with two blanks after "expect-log", the text keeps the second. The empty case
        // is guarded because substr(1) throws on an empty view.
        out = std::string(rest_.empty() ? std::string_view{} : rest_.substr(1));
        // getline leaves the carriage return of a CRLF line, and this text is not trimmed, so it
        // is taken off here; otherwise it would count as part of the log text.
        if (!out.empty() && out.back() == '\r') {
            out.pop_back();
        }
        return out.empty() ? "expects the text of a log line" : std::string{};
    }

    std::string_view rest_;
    int line_;
    const ScriptCommands& added_;
};

// A line that sets how a recorded run runs ("seed N", "frame-times D*N ..."): nullopt for any
// other line, else the fault (empty when there is none).
std::optional<std::string> readRunSetting(std::string_view line, InputScript& script) {
    std::string_view rest = line;
    const std::string_view verb = nextWord(rest);
    if (verb == "seed") {
        std::uint64_t seed = 0;
        // A second seed line is a fault, even with the same number.
        if (script.seed || !parseNumber(nextWord(rest), seed) || !trim(rest).empty()) {
            return std::string("expects one \"seed N\" with a whole number");
        }
        script.seed = seed;
        return std::string();
    }
    if (verb != "frame-times") {
        return std::nullopt;
    }
    const std::string fault = "expects \"frame-times D*N ...\" with durations above 0 seconds";
    // Durations are appended, so several frame-times lines make one sequence: "0.5*3 0.25" adds
    // 0.5, 0.5, 0.5 and 0.25.
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        const std::size_t star = word.find('*');
        float duration = 0.0f;
        std::size_t count = 1;
        // Without a star, find gives npos, so substr(0, star) is the whole word and count stays 1.
        if (!parseFinite(word.substr(0, star), duration) || duration <= 0.0f ||
            (star != std::string_view::npos &&
             (!parseNumber(word.substr(star + 1), count) || count == 0))) {
            return fault;
        }
        // A run of frames is bounded by what the file could hold written out one by one.
        if (count > ScriptCommand::kMostFrames ||
            script.frameTimes.size() + count > ScriptCommand::kMostFrames) {
            // The count is tested alone before the sum, so a huge one cannot wrap the addition
            // round and slip under the limit.
            return std::string("has more frames than the ") +
                   std::to_string(ScriptCommand::kMostFrames) + " a run may have";
        }
        script.frameTimes.insert(script.frameTimes.end(), count, duration);
    }
    return std::string();
}

}  // namespace

bool ScriptCommand::waits() const {
    // The kind is tested before action is followed, as parsing sets an action only for added
    // commands.
    return kind == Kind::Wait || kind == Kind::WalkTo || kind == Kind::WaitUntil ||
           (kind == Kind::Added && action->waits());
}

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& file,
                                              std::string& error) {
    return parse(text, file, ScriptCommands{}, error);
}

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& file,
                                              const ScriptCommands& added, std::string& error) {
    InputScript script{file, {}, std::nullopt, {}};
    std::istringstream lines(text);
    std::string line;
    float timeout = ScriptCommand::kDefaultTimeout;
    double latest = 0.0;
    // Blank and comment lines count too, so the number in a fault is the line's place in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string_view content = trim(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        // Three outcomes: nullopt means the line is no setting and goes on to LineParser, an empty
        // text means it was taken in, and anything else is the fault.
        if (std::optional<std::string> setting = readRunSetting(content, script)) {
            if (!setting->empty()) {
                error = file + ":" + std::to_string(number) + ": " + *setting;
                return std::nullopt;
            }
            continue;
        }
        ScriptCommand command;
        bool isCommand = true;
        // The log text keeps its blanks exactly: parse the line as written.
        std::string message = LineParser(line, number, added).parse(command, timeout, isCommand);
        // Times may repeat but not fall: after "at 3", another "at 3" passes and "at 2" is
        // refused, even with untimed commands in between.
        if (message.empty() && command.time && *command.time < latest) {
            std::ostringstream at;
            at << "goes back in time: an earlier line is at " << latest;
            message = at.str();
        }
        if (!message.empty()) {
            error = file + ":" + std::to_string(number) + ": " + message;
            return std::nullopt;
        }
        // An untimed line leaves the mark where it was.
        latest = command.time ? *command.time : latest;
        if (isCommand) {
            // Moved, since a command may own the action of an added command.
            script.commands.push_back(std::move(command));
        }
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, const ScriptCommands& added,
                                             std::string& error) {
    const std::optional<std::string> text = FileSystem::readAll(path);
    if (!text) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return parse(*text, path, added, error);
}

double InputScript::endTime() const {
    // Stays 0 when no command has a time; waits and frame durations do not count towards it.
    double latest = 0.0;
    for (const ScriptCommand& command : commands) {
        latest = command.time ? std::max(latest, *command.time) : latest;
    }
    return latest;
}

}  // namespace engine
