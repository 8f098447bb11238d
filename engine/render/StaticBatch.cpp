/*
 * Moves renderers into a batch and back: merge() disables each one it accepts and notes its id in
 * a set shared by all batches, and release() undoes both. Destroying the component releases as
 * well.
 */
#include "engine/render/StaticBatch.h"

#include <set>
#include <utility>

#include "engine/reflect/TypeBuilder.h"

namespace engine {
namespace {

unsigned nextSerial = 0;

// The renderers every static batch draws, by object id.
std::set<std::pair<std::uint32_t, std::uint32_t>>& merged() {
    static std::set<std::pair<std::uint32_t, std::uint32_t>> ids;
    return ids;
}

std::pair<std::uint32_t, std::uint32_t> key(ObjectId id) {
    return {id.index, id.generation};
}

}  // namespace

void StaticBatch::describe(TypeBuilder<StaticBatch>& /*t*/) {}

void StaticBatch::merge(const std::vector<MeshRenderer*>& renderers, float chunkSize) {
    // A second merge replaces the first, so renderers missing from the new list are shown again.
    release();
    chunkSize_ = chunkSize > 0.0f ? chunkSize : 16.0f;
    for (MeshRenderer* renderer : renderers) {
        if (renderer != nullptr && renderer->isLive() && !renderer->showWhenHidden()) {
            renderer->setEnabled(false);
            renderers_.emplace_back(renderer);
            merged().insert(key(renderer->id()));
        }
    }
    serial_ = ++nextSerial;
}

void StaticBatch::release() {
    for (const Ref<MeshRenderer>& renderer : renderers_) {
        // The reference supplies the id, so the entry goes even when the renderer no longer exists
        // and get() gives null.
        merged().erase(key(renderer.id()));
        if (MeshRenderer* shown = renderer.get()) {
            shown->setEnabled(true);
        }
    }
    renderers_.clear();
    serial_ = ++nextSerial;
}

bool StaticBatch::drawsMerged(const MeshRenderer& renderer) {
    return merged().contains(key(renderer.id()));
}

void StaticBatch::onDestroy() {
    release();
}

}  // namespace engine
