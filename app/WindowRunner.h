#pragma once

#include <iosfwd>
#include <memory>
#include <optional>

#include "engine/window/Window.h"

#include "app/RunOptions.h"

namespace tandem {

// Runs the game in a desktop window: drawing, sound, mouse, touch, keys and gamepads. With
// --screenshot it renders --frames frames (default 1) at the fixed frame duration and writes the
// last one as a PNG; with --record-video it writes every frame into a WebM clip; with --frames or
// --seconds alone it stops after that much game time.
// Returns the exit status, or nothing when no window can be opened (no display and no offscreen
// video driver), so the caller can fall back to the headless demo.
std::optional<int> runWindow(const RunOptions& options, std::ostream& out, std::ostream& err);

// The window of a run at --size, hidden or not; null, with "No window (why)" written to out, when
// none can be opened.
std::unique_ptr<engine::Window> openRunWindow(const RunOptions& options, bool hidden,
                                              std::ostream& out);

}  // namespace tandem
