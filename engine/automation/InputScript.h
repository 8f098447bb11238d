#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// A headless input script: one command per line, each at a game time.
//
//   at T click NAME              click the button on the active object NAME
//   at T press NAME              press down on that button
//   at T joystick H V            hold the stick at (H, V) until changed
//   at T touch ID down|move|up X Y
//   at T select NAME TEXT        choose the option TEXT in the dropdown on the active object NAME
//   at T expect-scene NAME
//   at T expect-log TEXT         a line equal to TEXT has been logged by then
//   at T expect-active NAME true|false
//
// NAME and TEXT run to the end of the line. Blank lines and lines starting with '#' are skipped.
struct ScriptCommand {
    enum class Kind { Click, Press, Joystick, Touch, Select, ExpectScene, ExpectLog, ExpectActive };

    double time = 0.0;
    int line = 0;
    Kind kind = Kind::Click;
    std::string name;   // object name, scene name or log text
    std::string text;   // the dropdown option
    float x = 0.0f;     // stick or touch position
    float y = 0.0f;
    int fingerId = 0;
    std::string touchPhase;  // "down", "move" or "up"
    bool expectActive = true;
};

struct InputScript {
    std::string file;
    std::vector<ScriptCommand> commands;  // in time order (stable for equal times)

    // Parses a script; on a fault returns the message "file:line: ...".
    static std::optional<InputScript> parse(const std::string& text, const std::string& file, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    double endTime() const { return commands.empty() ? 0.0 : commands.back().time; }
};

}  // namespace engine
