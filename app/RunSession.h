#pragma once

#include <iosfwd>
#include <memory>

#include "engine/automation/ScriptPlayer.h"

#include "app/RunOptions.h"

namespace tandem {

// What every run of the game shares, headless or in a window: the log printed to the console,
// one line each, for as long as the session lasts, and the input script of --script.
class RunSession {
public:
    explicit RunSession(std::ostream& out);
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    // Loads --script, if given; false, with the reason written to err, when it cannot be used.
    bool loadScript(const RunOptions& options, std::ostream& err);
    engine::ScriptPlayer* script() const { return script_.get(); }

private:
    std::unique_ptr<engine::ScriptPlayer> script_;
};

}  // namespace tandem
