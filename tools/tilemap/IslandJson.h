#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/tilemap/IslandPlan.h"
#include "game/tilemap/PropFilling.h"

#include "tools/tilemap/IslandRequest.h"

namespace tilemap {

// A built island as a designer reads it, and as a later step could spawn it:
//   "seed", "settings" (the fields used), "averageHeight", "pointsOfInterest": [[x, z]...],
//   "filling": {"density", "clusters", "spread", "perCluster"} or null,
//   "grids": {"holes", "heights", "roads", "ladders"}: one row per z, one value per x,
//   "pieces": spawn order under the root: {"kind", "template" (the generator field),
//             "variant", "cell", "height", "position", "yaw" (absent: the template's own),
//             "fences" (straight roads)},
//   "props": spawn order after the pieces: {"kind", "template", "variant", "position",
//            "rotation" (Euler degrees)},
//   "centring": the offset then applied to every child of the root.
// Positions are world positions as built, before the centring. Rows and entries stand one per
// line.
std::string islandJson(const IslandRequest& request, const game::IslandPlan& plan,
                       const std::optional<game::FillingValues>& filling,
                       const std::vector<game::PlacedProp>& props);

}  // namespace tilemap
