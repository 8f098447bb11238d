/*
 * Keeps each written line in one process-wide list until cleared, and passes it on to the sink if
 * one is set; clearing the list leaves the sink in place.
 */
#include "engine/platform/Log.h"

#include <algorithm>

namespace engine {
namespace {

struct LogState {
    std::vector<Log::Line> lines;
    Log::Sink sink;
};

LogState& logState() {
    static LogState instance;
    return instance;
}

}  // namespace

void Log::write(Level level, std::string_view text) {
    LogState& s = logState();
    s.lines.push_back({level, std::string(text)});
    if (s.sink) {
        s.sink(s.lines.back());
    }
}

const std::vector<Log::Line>& Log::lines() {
    return logState().lines;
}

bool Log::contains(std::string_view text) {
    const auto& lines = logState().lines;
    // Matches a whole line exactly: "disk" does not find "disk full".
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; });
}

void Log::clear() {
    logState().lines.clear();
}

void Log::setSink(Sink sink) {
    logState().sink = std::move(sink);
}

}  // namespace engine
