#pragma once

#include <iosfwd>
#include <optional>

#include "app/RunOptions.h"

namespace tandem {

// --chapter-pictures FOLDER: opens every chapter of the scene list (or only --scene) in a game of
// its own, in the late morning light, lets it settle for a moment, and writes what the chapter's
// camera sees of the whole chapter (from the angle the player sees it at, over the camera's sky)
// to FOLDER/<scene>.png at --size: the pictures on the chapter select's cards. Nothing, as for the
// window runner, without a window.
std::optional<int> renderChapterPictures(const RunOptions& options, std::ostream& out,
                                         std::ostream& err);

}  // namespace tandem
