#pragma once

#include <iosfwd>
#include <optional>

#include "app/RunOptions.h"

namespace tandem {

// --portrait TEMPLATE/PART: spawns the template alone, looks at the part (a character's head)
// from the template's front and a little above, lit from the front, and writes what it sees, cut to
// a disc on a clear background, to --screenshot at --size. The switch button shows the pictures it
// makes of the mage's and the bird's faces. Nothing, as for the window runner, without a window.
std::optional<int> renderPortrait(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tandem
