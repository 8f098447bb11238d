/*
 * Collects a window run's input as text lines and joins them into a script on request. As the
 * input's observer it turns each device event into a command stamped with the game time last given
 * to frameStarts, so that call has to come before the frame's events. Durations gather separately
 * through frameStepped, and script() writes the seed, the durations, then the commands, without
 * changing the recording.
 */
#include "engine/automation/InputRecorder.h"

#include <cstdio>

namespace engine {
namespace {

// Enough digits that the number reads back as the same float or double.
std::string exact(double value, int digits) {
    char text[40];
    // Nine significant digits bring back any float and 17 any double; such a text, sign and
    // exponent included, fits the 40 characters.
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

std::string at(Vector2 position) {
    return exact(position.x, 9) + " " + exact(position.y, 9);
}

}  // namespace

InputRecorder::InputRecorder(std::uint64_t seed) : seed_(seed) {
    Input::setObserver(this);
}

InputRecorder::~InputRecorder() {
    // Another observer may have taken over since; it is left in place.
    if (Input::observer() == this) {
        Input::setObserver(nullptr);
    }
}

void InputRecorder::add(const std::string& command) {
    lines_.push_back("at " + exact(gameTime_, 17) + " " + command);
}

void InputRecorder::finger(std::string_view phase, int fingerId, Vector2 position) {
    add("touch " + std::to_string(fingerId) + " " + std::string(phase) + " " + at(position));
}

void InputRecorder::stick(std::optional<Vector2> stick) {
    add(stick ? "joystick " + at(*stick) : std::string("joystick off"));
}

void InputRecorder::hover(std::optional<Vector2> position) {
    add(position ? "hover " + at(*position) : std::string("hover off"));
}

void InputRecorder::key(std::string_view name) {
    add("key " + std::string(name));
}

std::string InputRecorder::script() const {
    std::string text = "# Recorded in a window; replay: tandem --headless --script THIS_FILE\n";
    text += "seed " + std::to_string(seed_) + "\n";
    // Frame durations, runs of equal ones as DURATION*COUNT, a few dozen to a line.
    std::string line;
    int onLine = 0;
    for (std::size_t i = 0; i < frameTimes_.size();) {
        std::size_t run = 1;
        while (i + run < frameTimes_.size() && frameTimes_[i + run] == frameTimes_[i]) {
            ++run;
        }
        // Durations 0.5, 0.5, 0.25 become " 0.5*2 0.25"; a run counts as one entry towards the 16
        // on a line.
        line += " " + exact(frameTimes_[i], 9) + (run > 1 ? "*" + std::to_string(run) : "");
        if (++onLine == 16) {
            text += "frame-times" + line + "\n";
            line.clear();
            onLine = 0;
        }
        i += run;
    }
    if (!line.empty()) {
        text += "frame-times" + line + "\n";
    }
    for (const std::string& command : lines_) {
        text += command + "\n";
    }
    return text;
}

}  // namespace engine
