#pragma once

namespace engine {

// What one frame cost: the overlay shows it and tests read it.
struct RenderStats {
    int drawCalls = 0;        // every call, the shadow map's included
    int shadowDrawCalls = 0;  // the calls that drew the shadow map
    int triangles = 0;
    double frameMilliseconds = 0.0;  // CPU time of the whole frame, rendering included
};

}  // namespace engine
