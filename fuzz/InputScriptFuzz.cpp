// Feeds arbitrary text to the input-script reader with the game's own commands, as `tandem
// --script` reads a script. Besides the sanitizers' own checks: a fault is "file:LINE: ..." with a
// line of the input, and a script that reads has a finite end time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/automation/InputScript.h"
#include "engine/automation/ScriptCommands.h"

#include "game/GameScriptCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::ScriptCommands commands = [] {
        engine::ScriptCommands added;
        game::addGameScriptCommands(added);
        return added;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<engine::InputScript> script =
        engine::InputScript::parse(text, "fuzz.txt", commands, error);
    if (!script) {
        if (error.rfind("fuzz.txt:", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    if (!std::isfinite(script->endTime())) {
        std::abort();
    }
    return 0;
}
