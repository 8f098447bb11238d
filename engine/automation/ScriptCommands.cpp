/*
 * Keeps a game's own script commands in a map from their first word to the parser for the rest of
 * the line, and tells those words apart from the generic ones.
 */
#include "engine/automation/ScriptCommands.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace engine {

bool ScriptCommands::isGeneric(std::string_view verb) {
    static constexpr std::string_view kGeneric[] = {
        "at",         "timeout",      "click",         "press",     "key",
        "joystick",   "touch",        "select",        "wait",      "walk-to",
        "wait-until", "expect-scene", "expect-active", "expect-log"};
    return std::find(std::begin(kGeneric), std::end(kGeneric), verb) != std::end(kGeneric);
}

void ScriptCommands::add(const std::string& verb, Parser parser) {
    // A space or tab inside the word would make it unreachable, since ScriptLine::word stops at
    // the first one.
    assert(!isGeneric(verb) && !verb.empty() && verb.find_first_of(" \t") == std::string::npos);
    parsers_[verb] = std::move(parser);
}

const ScriptCommands::Parser* ScriptCommands::find(std::string_view verb) const {
    const auto found = parsers_.find(verb);
    return found != parsers_.end() ? &found->second : nullptr;
}

}  // namespace engine
