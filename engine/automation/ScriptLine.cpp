/*
 * Takes one script line apart from the left through a shrinking string_view, so the line's
 * characters must outlive the reader; only alternatives copies text out.
 */
#include "engine/automation/ScriptLine.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string_view ScriptLine::trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool ScriptLine::finite(std::string_view word, float& out) {
    if (word.empty()) {
        return false;
    }
    // from_chars stops at the first character that does not fit, so "2.5m" fails the end test; it
    // also accepts "inf" and "nan", hence isfinite.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc{} && end == word.data() + word.size() && std::isfinite(out);
}

std::string_view ScriptLine::word() {
    rest_ = trim(rest_);
    const auto end = rest_.find_first_of(" \t");
    const std::string_view first = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end);
    return first;
}

bool ScriptLine::within(float& reach) {
    // Looks ahead on a copy, so that a line without "within" keeps its first word for the caller.
    ScriptLine probe = *this;
    if (probe.word() != "within") {
        return true;
    }
    *this = probe;
    return finite(word(), reach) && reach > 0.0f;
}

bool ScriptLine::alternatives(std::vector<std::string>& out) const {
    std::vector<std::string> texts;
    std::string_view line = rest();
    for (bool more = true; more;) {
        const auto bar = line.find('|');
        more = bar != std::string_view::npos;
        const std::string_view text = trim(line.substr(0, bar));
        if (text.empty()) {
            return false;
        }
        texts.emplace_back(text);
        // After "Yes |" the loop runs once more on an empty rest and returns false.
        line = more ? line.substr(bar + 1) : std::string_view{};
    }
    out = std::move(texts);
    return true;
}

}  // namespace engine
