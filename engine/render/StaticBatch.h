#pragma once

#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {

// Draws many renderers that no longer move as a few merged meshes: one per material and per
// square chunk of the ground (so the parts out of view are still left out), without the faces
// that lie inside another solid box among them (the sides two touching blocks share). The
// renderers are hidden while merged; their objects, colliders and scripts stay as they are.
// The merged meshes go with this component.
class StaticBatch : public Behaviour {
    ENGINE_COMPONENT(StaticBatch);

public:
    // Takes over drawing these renderers (those drawn as a silhouette when hidden are left to
    // themselves), grouped by their objects' positions into chunks chunkSize units a side.
    void merge(const std::vector<MeshRenderer*>& renderers, float chunkSize);
    // Shows the renderers again and draws nothing merged (before they move).
    void release();

    const std::vector<Ref<MeshRenderer>>& renderers() const { return renderers_; }
    float chunkSize() const { return chunkSize_; }
    // Whether a static batch draws this renderer now (it is hidden for that, not gone).
    static bool drawsMerged(const MeshRenderer& renderer);
    // Changes with every merge, so that a drawer knows to build its meshes again.
    unsigned serial() const { return serial_; }

protected:
    void onDestroy() override;

private:
    std::vector<Ref<MeshRenderer>> renderers_;
    float chunkSize_ = 16.0f;
    unsigned serial_ = 0;
};

}  // namespace engine
