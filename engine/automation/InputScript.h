#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ScriptAction;
class ScriptCommands;

// A headless input script: one command per line, run in order. A line starting "at T" waits
// until game time T (times may not go back); a line without it runs as soon as the line before
// it is done, which for the waiting commands below is when their goal is met.
//
//   click NAME              click the button on the active object NAME
//   press NAME              press down on that button
//   key NAME                press a key as the window's keyboard does: Enter, Alt+Enter,
//                           Escape, Tab, Q, Space or F11 (KeyActions, KeyTable)
//   joystick H V | off      hold the stick at (H, V) until changed; off lets go of it
//   hover X Y | off         the mouse hovers at (X, Y) pixels, or has left the window
//   touch ID down|move|up X Y
//   select NAME TEXT        choose the option TEXT in the dropdown on the active object NAME
//   expect-scene NAME
//   expect-log TEXT         a line equal to TEXT has been logged by then
//   expect-active NAME true|false
//
// Waiting commands, each failing the run once the current timeout has passed:
//   wait S                  let S seconds of game time pass
//   walk-to [within R] NAME hold the stick towards the active object NAME, as seen from the
//                           camera, until the character under control is within R metres of it
//                           on the ground (0.5 unless given), or until NAME is picked up or
//                           hidden on the way, a portal carries the character elsewhere or the
//                           character leaves the scene (an exit), then let go of the stick
//   wait-until active NAME | inactive NAME | scene NAME | log TEXT | still NAME
//                           until the condition holds; "still" means NAME has moved less than a
//                           millimetre over the last half second; "active" looks for any object
//                           of that name, or the one at a path of names ("Parent/Child")
//   timeout S               the time limit of the waiting commands after it (20 s at first)
//
// and the commands the game adds (ScriptCommands), each described where it is added.
//
// A recorded run (tandem --record) also sets how it runs, on lines of their own:
//   seed N                  the run's random seed, as --seed gives it
//   frame-times D*N ...     the duration of each frame in turn (D*N: N frames of D seconds); the
//                           run lasts exactly these frames
//
// NAME and TEXT run to the end of the line. Blank lines and lines starting with '#' are skipped.
struct ScriptCommand {
    enum class Kind {
        Click,
        Press,
        Key,
        Joystick,
        Touch,
        Hover,
        Select,
        ExpectScene,
        ExpectLog,
        ExpectActive,
        Wait,
        WalkTo,
        WaitUntil,
        Added,  // one of the game's commands: its action
    };
    enum class Condition { Active, Inactive, Scene, Log, Still };

    static constexpr float kDefaultReach = 0.5f;
    static constexpr float kDefaultTimeout = 20.0f;
    // The most frames a recorded run's "frame-times" may give (a day at 60 frames a second).
    static constexpr std::size_t kMostFrames = 60u * 60u * 60u * 24u;

    std::optional<double> time;  // "at T": not before this game time
    int line = 0;
    Kind kind = Kind::Click;
    std::string name;  // object name, scene name, key name or log text
    std::string text;  // the dropdown option
    float x = 0.0f;    // stick or touch position
    float y = 0.0f;
    int fingerId = 0;
    std::string touchPhase;  // "down", "move" or "up"
    bool expectActive = true;
    float seconds = 0.0f;  // wait, timeout
    float reach = kDefaultReach;
    Condition condition = Condition::Active;
    float timeout = kDefaultTimeout;  // the limit in force for a waiting command

    // An added command, as parsed from its line; shared by copies of the script.
    std::shared_ptr<ScriptAction> action;

    std::string source;  // the command as written after its time, for messages

    bool waits() const;
};

struct InputScript {
    std::string file;
    std::vector<ScriptCommand> commands;  // in file order
    std::optional<std::uint64_t> seed;    // "seed N"
    std::vector<float> frameTimes;        // "frame-times": every frame's duration, in order

    // Parses a script of the generic commands and those added; on a fault returns the message
    // "file:line: ...".
    static std::optional<InputScript> parse(const std::string& text, const std::string& file,
                                            const ScriptCommands& added, std::string& error);
    // The generic commands alone.
    static std::optional<InputScript> parse(const std::string& text, const std::string& file,
                                            std::string& error);
    static std::optional<InputScript> load(const std::string& path, const ScriptCommands& added,
                                           std::string& error);
    // The latest "at" time in the script (0 without any).
    double endTime() const;
};

}  // namespace engine
