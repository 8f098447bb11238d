#include "game/tilemap/TESSARO_ScalerSystem.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace game {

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
        targetScales_.push_back(piece.localScale());
        piece.setLocalScale(engine::Vector3::zero());
    }
}

void TESSARO_ScalerSystem::ReverseScaling() {
    reveal_.reverse();
    std::reverse(scalers_.begin(), scalers_.end());
    std::reverse(targetScales_.begin(), targetScales_.end());
}

void TESSARO_ScalerSystem::fixedUpdate() {
    const bool firstExists = !scalers_.empty() && static_cast<bool>(scalers_.front());
    const std::vector<ScalingReveal::Batch> batches =
        reveal_.tick(engine::Time::fixedDeltaTime(), scalingTime, scalers_.size(), firstExists);
    for (const ScalingReveal::Batch& batch : batches) {
        for (std::size_t i = batch.begin; i < batch.end; ++i) {
            // A piece destroyed while listed is skipped.
            if (engine::GameObject* piece = scalers_[i].get()) {
                piece->transform().setLocalScale(targetScales_[i] * batch.factor);
            }
        }
    }
}

}  // namespace game
