#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The console log. Every line the game logs is kept in order so tests can read it back, and is
// passed to an optional sink (the headless runner prints each line to standard output).
class Log {
public:
    enum class Level { Info, Warning, Error };

    struct Line {
        Level level;
        std::string text;
    };

    using Sink = std::function<void(const Line&)>;

    static void info(std::string_view text) { write(Level::Info, text); }
    static void warning(std::string_view text) { write(Level::Warning, text); }
    static void error(std::string_view text) { write(Level::Error, text); }
    static void write(Level level, std::string_view text);

    static const std::vector<Line>& lines();
    // True when a line equal to text has been logged since the last clear().
    static bool contains(std::string_view text);
    static void clear();
    static void setSink(Sink sink);
};

}  // namespace engine
