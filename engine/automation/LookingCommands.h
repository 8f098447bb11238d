#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/InputScript.h"

namespace engine {

// Script commands that act on what a player sees on the screen:
//
//   watch-flares LAMP=BUTTON ...  from now on, note each flare of a lamp (a burst of the particle
//                                 effects on the object LAMP or below it), in order
//   answer-lights                 click the BUTTON of every flare noted since the last answer, in
//                                 flare order
//   click-text TEXT [| TEXT ...]  click the one active button whose label (on it or below it)
//                                 shows one of the texts
//
// Parses the rest of a line for verb: nothing when verb is none of these, else the fault (an
// empty text when the line fits).
std::optional<std::string> parseLookingCommand(std::string_view verb, std::string_view rest,
                                               ScriptCommand& command);

// Clicks the one button that takes input now and shows one of texts; returns what went wrong.
std::optional<std::string> clickButtonShowing(const std::vector<std::string>& texts);

}  // namespace engine
