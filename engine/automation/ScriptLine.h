#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads the words of one script line, left to right, for the commands' parsers.
class ScriptLine {
public:
    explicit ScriptLine(std::string_view text) : rest_(text) {}

    // The next blank-separated word; empty at the end of the line.
    std::string_view word();
    // What is left of the line, without the blanks around it.
    std::string_view rest() const { return trim(rest_); }
    // What is left, as written (a log text keeps its blanks).
    std::string_view written() const { return rest_; }
    bool atEnd() const { return rest().empty(); }
    // An optional "within R" next: true when absent (reach untouched) or when R is a distance
    // above 0, false when R is not.
    bool within(float& reach);
    // What is left, split at "|" into texts a player may see (one of several languages' words),
    // each without its blanks; false, leaving out untouched, when one of them is empty.
    bool alternatives(std::vector<std::string>& out) const;

    static std::string_view trim(std::string_view text);
    // A finite number, the whole word.
    static bool finite(std::string_view word, float& out);

private:
    std::string_view rest_;
};

}  // namespace engine
