/*
 * Sends the engine's log to a stream for as long as a session object lives, and turns the script
 * file named in the options into a player that the session owns.
 */
#include "app/RunSession.h"

#include <ostream>

#include "engine/automation/ScriptCommands.h"
#include "engine/platform/Log.h"

#include "game/GameScriptCommands.h"
#include "game/characters/MovementController.h"

namespace tandem {

RunSession::RunSession(std::ostream& out) {
    engine::Log::clear();
    // The sink holds a reference to out, so the stream must outlive the session; the destructor
    // takes the sink away again.
    engine::Log::setSink([&out](const engine::Log::Line& line) { out << line.text << '\n'; });
}

RunSession::~RunSession() {
    engine::Log::setSink(nullptr);
}

bool RunSession::loadScript(const RunOptions& options, std::ostream& err) {
    if (!options.script) {
        return true;
    }
    engine::ScriptCommands commands;
    // Added before the load, which is handed this table.
    game::addGameScriptCommands(commands);
    std::string error;
    std::optional<engine::InputScript> parsed =
        engine::InputScript::load(*options.script, commands, error);
    if (!parsed) {
        err << "tandem: " << error << '\n';
        return false;
    }
    script_ = std::make_unique<engine::ScriptPlayer>(std::move(*parsed));
    script_->setCharacterUnderControl(&game::MovementController::characterUnderControl);
    return true;
}

}  // namespace tandem
