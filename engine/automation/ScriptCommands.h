#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/automation/ScriptAction.h"
#include "engine/automation/ScriptLine.h"

namespace engine {

// The commands a game adds to the input-script language, by their first word. The script reader
// knows the generic ones (InputScript.h); whoever plays a script hands it these as well.
class ScriptCommands {
public:
    // Reads the rest of the line after the command's word; returns the action, or nothing with
    // the fault ("expects ...", said after the file and line number).
    using Parser =
        std::function<std::unique_ptr<ScriptAction>(ScriptLine& rest, std::string& fault)>;

    // A command of that word; one added again replaces the first. The generic commands' words
    // are taken: adding one of them is a programmer's error.
    void add(const std::string& verb, Parser parser);
    const Parser* find(std::string_view verb) const;

    static bool isGeneric(std::string_view verb);

private:
    std::map<std::string, Parser, std::less<>> parsers_;
};

}  // namespace engine
