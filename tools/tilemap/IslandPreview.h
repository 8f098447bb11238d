#pragma once

#include <vector>

#include "engine/render/gl/PixelImage.h"

#include "game/tilemap/IslandPlan.h"
#include "game/tilemap/PropFilling.h"

namespace tilemap {

// A top view of a built island, north (+z) up: water around it and in its holes, grass that
// turns sandy and pale with height, darker edges where the ground steps, roads in sand with
// fences, wooden bridges, ladders as rails and rungs climbing towards the higher cell, the
// points of interest (start green, end red, special ones gold) and every prop (trees dark
// green, bushes, grass tufts, stones grey, branches and logs brown).
engine::PixelImage renderPreview(const game::IslandPlan& plan,
                                 const std::vector<game::PlacedProp>& props);

}  // namespace tilemap
