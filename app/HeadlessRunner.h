#pragma once

#include <iosfwd>

#include "app/RunOptions.h"

namespace tandem {

// Runs the game without a window, deterministically: a fixed frame duration, the seed, the data
// folder and the input script give the same output every time. Log lines go to out, one a line;
// faults (bad data, a failed expectation) to err. Returns the process exit status.
int runHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tandem
