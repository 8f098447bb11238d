#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include "game/tilemap/ScalingReveal.h"

namespace game {

// Reveals a generated island: the root's direct children grow from zero to their full scale in
// batches, ground tiles first, in one of five orders; before the next island they shrink away
// in reverse, twice as fast. Optional: the generator uses the last one created, if any.
class TESSARO_ScalerSystem : public engine::Behaviour {
    ENGINE_COMPONENT(TESSARO_ScalerSystem);

public:
    // The instance created last; reads as null once it is destroyed.
    static engine::Ref<TESSARO_ScalerSystem> Instance;

    float scalingGroupsSize = 50.0f;  // percent of a group's pieces per batch
    float scalingTime = 0.2f;         // seconds per batch while growing

    // Zeroes the scale of _parent's direct children and starts growing them.
    void StartScaling(engine::GameObject* _parent);
    // Shrinks the last revealed pieces away; reversed() turns true when they are gone.
    void ReverseScaling();

    bool mapReady() const { return reveal_.mapReady(); }
    bool reversed() const { return reveal_.reversed(); }
    const ScalingReveal& reveal() const { return reveal_; }
    const std::vector<engine::Ref<engine::GameObject>>& scalers() const { return scalers_; }

protected:
    void awake() override;
    void fixedUpdate() override;
    void update() override;

private:
    // Once the island stands, its ground tiles are drawn merged (they no longer move); they are
    // drawn one by one again before they shrink away.
    void mergeGround();
    void mergeNextBand();
    void unmergeGround();

    ScalingReveal reveal_;
    engine::Ref<engine::GameObject> root_;
    std::vector<engine::Ref<engine::GameObject>> scalers_;
    std::vector<engine::Vector3> targetScales_;
    // Ground renderers still to be merged, a band of chunks (one row of them) each.
    std::vector<std::vector<engine::Ref<engine::MeshRenderer>>> pendingBands_;
};

}  // namespace game
