#pragma once

#include <optional>

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"

#include "game/tilemap/CellGrid.h"
#include "game/tilemap/IslandPlan.h"
#include "game/tilemap/IslandWay.h"

namespace game {

class TESSARO_TilesMapGenerator;

// The cells of a built island, where they are in the world, and which standable cell is nearest
// a point: what a walker across it needs.
class IslandMap {
public:
    // Nothing when no island stands or its start point is missing.
    static std::optional<IslandMap> ofTheIslandNow();
    // The generator's last island as spawned so far (its pieces and props), ready or not.
    static std::optional<IslandMap> of(const TESSARO_TilesMapGenerator& generator);

    const WalkableCells& cells() const { return cells_; }
    engine::Vector3 centre(Cell cell) const { return centres_.get(cell) + offset_; }
    Cell nearest(const engine::Vector3& point) const;

private:
    void placePiece(const PlacedPiece& piece, const engine::Vector3& mapPosition);
    void blockLogs(const TESSARO_TilesMapGenerator& generator, const engine::GameObject& root);
    void closeFences(const TESSARO_TilesMapGenerator& generator, const engine::GameObject& root);
    static int sideOf(const engine::Vector3& offset);

    WalkableCells cells_;
    CellGrid<engine::Vector3> centres_;
    engine::Vector3 offset_;
};

}  // namespace game
