#include "engine/automation/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Splits off the first blank-separated word.
std::string_view nextWord(std::string_view& rest) {
    rest = trim(rest);
    const auto end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

template <class N>
bool parseNumber(std::string_view word, N& out) {
    if (word.empty()) {
        return false;
    }
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc{} && end == word.data() + word.size();
}

bool parseFinite(std::string_view word, float& out) { return parseNumber(word, out) && std::isfinite(out); }

class LineParser {
public:
    LineParser(std::string_view text, int line) : rest_(text), line_(line) {}

    std::string parse(ScriptCommand& command) {
        command.line = line_;
        if (nextWord(rest_) != "at") {
            return "expects \"at TIME COMMAND ...\"";
        }
        if (!parseNumber(nextWord(rest_), command.time) || !std::isfinite(command.time) || command.time < 0.0) {
            return "expects a time in seconds (0 or more) after \"at\"";
        }
        const std::string_view verb = nextWord(rest_);
        if (verb == "click" || verb == "press") {
            command.kind = verb == "click" ? ScriptCommand::Kind::Click : ScriptCommand::Kind::Press;
            return readName(command.name, "an object name");
        }
        if (verb == "joystick") {
            command.kind = ScriptCommand::Kind::Joystick;
            if (!parseFinite(nextWord(rest_), command.x) || !parseFinite(nextWord(rest_), command.y) || !atEnd()) {
                return "expects \"joystick H V\" with two numbers";
            }
            return {};
        }
        if (verb == "touch") {
            command.kind = ScriptCommand::Kind::Touch;
            std::string_view id = nextWord(rest_);
            command.touchPhase = std::string(nextWord(rest_));
            if (!parseNumber(id, command.fingerId) ||
                (command.touchPhase != "down" && command.touchPhase != "move" && command.touchPhase != "up") ||
                !parseFinite(nextWord(rest_), command.x) || !parseFinite(nextWord(rest_), command.y) || !atEnd()) {
                return "expects \"touch ID down|move|up X Y\"";
            }
            return {};
        }
        if (verb == "select") {
            command.kind = ScriptCommand::Kind::Select;
            command.name = std::string(nextWord(rest_));
            command.text = std::string(trim(rest_));
            if (command.name.empty() || command.text.empty()) {
                return "expects \"select NAME TEXT\"";
            }
            return {};
        }
        if (verb == "expect-scene") {
            command.kind = ScriptCommand::Kind::ExpectScene;
            return readName(command.name, "a scene name");
        }
        if (verb == "expect-log") {
            command.kind = ScriptCommand::Kind::ExpectLog;
            command.name = std::string(rest_.empty() ? std::string_view{} : rest_.substr(1));
            if (!command.name.empty() && command.name.back() == '\r') {
                command.name.pop_back();
            }
            return command.name.empty() ? "expects the text of a log line" : std::string{};
        }
        if (verb == "expect-active") {
            command.kind = ScriptCommand::Kind::ExpectActive;
            const std::string_view all = trim(rest_);
            const auto blank = all.find_last_of(" \t");
            const std::string_view flag = blank == std::string_view::npos ? all : all.substr(blank + 1);
            if (blank == std::string_view::npos || (flag != "true" && flag != "false")) {
                return "expects \"expect-active NAME true|false\"";
            }
            command.name = std::string(trim(all.substr(0, blank)));
            command.expectActive = flag == "true";
            return {};
        }
        return "has an unknown command \"" + std::string(verb) + "\"";
    }

private:
    bool atEnd() const { return trim(rest_).empty(); }

    std::string readName(std::string& out, const char* what) {
        out = std::string(trim(rest_));
        return out.empty() ? std::string("expects ") + what : std::string{};
    }

    std::string_view rest_;
    int line_;
};

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& file, std::string& error) {
    InputScript script{file, {}};
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string_view content = trim(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        ScriptCommand command;
        // The log text keeps its blanks exactly: parse the line as written.
        if (std::string message = LineParser(line, number).parse(command); !message.empty()) {
            error = file + ":" + std::to_string(number) + ": " + message;
            return std::nullopt;
        }
        script.commands.push_back(std::move(command));
    }
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    const std::optional<std::string> text = FileSystem::readAll(path);
    if (!text) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return parse(*text, path, error);
}

}  // namespace engine
