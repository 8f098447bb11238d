#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/ShadowFrustum.h"

namespace tandem {

// Turns an orthographic camera to look from direction `from` (pointing towards the viewer) and
// places and sizes it so that the world-space boxes, with `room` times their extent around them,
// just fit a picture of the given aspect (width over height). Each box is seen on its own, so a
// scene spread along a diagonal is framed by what it holds rather than by one box around it all.
void fitOrthographic(engine::Camera& camera, const std::vector<engine::Bounds>& boxes,
                     const engine::Vector3& from, float aspect, float room);

}  // namespace tandem
