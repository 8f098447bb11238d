/*
 * Grows a root's direct children from zero scale in batches, shrinks them away again, and switches
 * the ground tiles between separate and merged drawing. StartScaling records the pieces in the
 * order ScalingReveal gives, and fixedUpdate turns that object's batches into scales. When growing
 * ends, the tile renderers are queued in bands, which update merges one a frame. Both StartScaling
 * and ReverseScaling undo the merging first. scalers_ and targetScales_ run in parallel, so they
 * must be filled and reversed together.
 */
#include "game/tilemap/TESSARO_ScalerSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/time/Time.h"

namespace game {
namespace {

// The side of the square of ground one merged mesh covers: five cells, so that what lies out of
// view is still left out.
constexpr float kMergedChunkSize = 10.0f;

}  // namespace

engine::Ref<TESSARO_ScalerSystem> TESSARO_ScalerSystem::Instance;

void TESSARO_ScalerSystem::describe(engine::TypeBuilder<TESSARO_ScalerSystem>& t) {
    ENGINE_FIELD(t, scalingGroupsSize);
    ENGINE_FIELD(t, scalingTime);
    ENGINE_METHOD(t, ReverseScaling);
}

void TESSARO_ScalerSystem::awake() {
    Instance = this;
}

void TESSARO_ScalerSystem::StartScaling(engine::GameObject* _parent) {
    if (_parent == nullptr) {
        engine::Log::error("TESSARO_ScalerSystem on \"" + gameObject()->name() +
                           "\": StartScaling needs the island's root; nothing is revealed");
        return;
    }
    // Must come before root_ changes: the batches to release sit on the root it still refers to.
    unmergeGround();
    root_ = _parent;
    scalers_.clear();
    targetScales_.clear();
    const engine::Transform& root = _parent->transform();
    std::vector<ScalingReveal::Piece> pieces;
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        const engine::Transform& child = *root.child(i);
        pieces.push_back(
            {child.gameObject()->name().find("Tile") != std::string::npos, child.position()});
    }
    for (std::size_t index : reveal_.start(pieces, scalingGroupsSize)) {
        engine::Transform& piece = *root.child(index);
        scalers_.emplace_back(piece.gameObject());
        // Read before the scale is zeroed below; this copy is the record of the full size to grow
        // back to.
        targetScales_.push_back(piece.localScale());
        piece.setLocalScale(engine::Vector3::zero());
    }
}

void TESSARO_ScalerSystem::ReverseScaling() {
    unmergeGround();
    reveal_.reverse();
    std::reverse(scalers_.begin(), scalers_.end());
    std::reverse(targetScales_.begin(), targetScales_.end());
}

void TESSARO_ScalerSystem::fixedUpdate() {
    // Taken before the tick, so that the end of growing shows as a change from true to false and
    // the merge is queued once.
    const bool wasGrowing = reveal_.growing();
    const bool firstExists = !scalers_.empty() && static_cast<bool>(scalers_.front());
    const std::vector<ScalingReveal::Batch> batches =
        reveal_.tick(engine::Time::fixedDeltaTime(), scalingTime, scalers_.size(), firstExists);
    for (const ScalingReveal::Batch& batch : batches) {
        for (std::size_t i = batch.begin; i < batch.end; ++i) {
            // A piece destroyed while listed is skipped.
            if (engine::GameObject* piece = scalers_[i].get()) {
                // Scaled from the recorded full size, not the current one, so steps don't
                // compound: a target of 2 with factor 0.5 gives 1 whatever came before.
                piece->transform().setLocalScale(targetScales_[i] * batch.factor);
            }
        }
    }
    if (wasGrowing && !reveal_.growing()) {
        mergeGround();
    }
}

// The ground is merged a band of chunks a frame, so that no frame builds the whole island's
// meshes (a large island's took longer than several frames).
void TESSARO_ScalerSystem::mergeGround() {
    engine::GameObject* root = root_.get();
    if (root == nullptr) {
        return;
    }
    std::map<int, std::vector<engine::Ref<engine::MeshRenderer>>> bands;
    for (std::size_t i = 0; i < root->transform().childCount(); ++i) {
        engine::GameObject& piece = *root->transform().child(i)->gameObject();
        if (piece.name().find("Tile") == std::string::npos) {
            continue;
        }
        // floor keeps bands equal around zero: z = -3 falls in band -1, where a plain cast would
        // put it in band 0 beside z = 3.
        const int band =
            static_cast<int>(std::floor(piece.transform().position().z / kMergedChunkSize));
        for (engine::MeshRenderer* part :
             piece.getComponentsInChildren<engine::MeshRenderer>(false)) {
            bands[band].emplace_back(part);
        }
    }
    pendingBands_.clear();
    for (auto& [band, renderers] : bands) {
        pendingBands_.push_back(std::move(renderers));
    }
}

void TESSARO_ScalerSystem::update() {
    mergeNextBand();
}

void TESSARO_ScalerSystem::mergeNextBand() {
    engine::GameObject* root = root_.get();
    if (root == nullptr || pendingBands_.empty()) {
        return;
    }
    std::vector<engine::MeshRenderer*> band;
    // Frames pass between queueing and merging, so a renderer destroyed meanwhile is dropped here.
    for (const engine::Ref<engine::MeshRenderer>& renderer : pendingBands_.back()) {
        if (engine::MeshRenderer* live = renderer.get()) {
            band.push_back(live);
        }
    }
    pendingBands_.pop_back();
    root->addComponent<engine::StaticBatch>()->merge(band, kMergedChunkSize);
}

void TESSARO_ScalerSystem::unmergeGround() {
    // Cleared even without a root, so that no band left waiting is merged once the pieces start to
    // change scale.
    pendingBands_.clear();
    if (engine::GameObject* root = root_.get()) {
        for (engine::StaticBatch* merged : root->getComponents<engine::StaticBatch>()) {
            merged->release();
        }
    }
}

}  // namespace game
