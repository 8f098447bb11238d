/*
 * Turns a generator's plan and the objects spawned from it into a grid that a walker can use. The
 * plan says which cells carry ground, road or ladders and where their centres were planned; the
 * spawned objects then supply what the plan's grids don't hold: how far the island was moved,
 * where logs lie and which fences are up. The offset has to be known before logs and fences are
 * read, because both are matched to cells by world position.
 */
#include "game/tilemap/IslandMap.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/automation/Steering.h"
#include "engine/scene/World.h"

#include "game/tilemap/TESSARO_TilesMapGenerator.h"

namespace game {

using engine::Steering;
using engine::Vector3;

// The first generator found with a ready island decides the answer, even when of() then returns
// nothing for it.
std::optional<IslandMap> IslandMap::ofTheIslandNow() {
    for (TESSARO_TilesMapGenerator* generator :
         engine::World::current().findAllComponents<TESSARO_TilesMapGenerator>(false)) {
        if (generator->islandReady()) {
            return of(*generator);
        }
    }
    return std::nullopt;
}

// Scans every cell and skips those with neither ground nor road, so ladder cells are never chosen.
// On equal distances the earlier cell wins, in order of z and then x. If no cell can be stood on,
// the result is the default cell 0,0.
Cell IslandMap::nearest(const Vector3& point) const {
    Cell best;
    float bestDistance = std::numeric_limits<float>::max();
    for (int z = 0; z < cells_.ground.size(); ++z) {
        for (int x = 0; x < cells_.ground.size(); ++x) {
            if (!cells_.ground.get(x, z) && !cells_.road.get(x, z)) {
                continue;
            }
            const float distance = Steering::groundDistance(point, centre({x, z}));
            if (distance < bestDistance) {
                best = {x, z};
                bestDistance = distance;
            }
        }
    }
    return best;
}

// The pieces' planned positions are those the island was built at (ground tiles beside the
// generator's map position); the start point's spawned copy tells how far the island has been
// moved since (centred on its root).
std::optional<IslandMap> IslandMap::of(const TESSARO_TilesMapGenerator& generator) {
    const IslandPlan& plan = generator.lastPlan();
    const engine::GameObject* root = generator.lastMap.get();
    if (root == nullptr || !generator.startTile) {
        return std::nullopt;
    }
    IslandMap map;
    map.cells_.ground = CellGrid<bool>(plan.size, false);
    map.cells_.road = plan.roads;
    map.cells_.fences = CellGrid<int>(plan.size, 0);
    map.cells_.heights = plan.heights;
    map.cells_.ladders = CellGrid<bool>(plan.size, false);
    map.centres_ = CellGrid<Vector3>(plan.size);
    std::optional<Vector3> plannedStart;
    for (const PlacedPiece& piece : plan.pieces) {
        // Pieces are taken in spawn order, so where several share a cell the last one that isn't a
        // ladder sets its centre.
        map.placePiece(piece, generator.mapPosition);
        if (piece.kind == PieceKind::StartPoint) {
            plannedStart = piece.position;
        }
    }
    // A ladder's steps fill its cell, on a road or not (its cell's ground and road pieces
    // come after it in the plan).
    for (const PlacedPiece& piece : plan.pieces) {
        if (piece.kind == PieceKind::Ladder) {
            map.cells_.ground.set(piece.cell, false);
            map.cells_.road.set(piece.cell, false);
            map.cells_.ladders.set(piece.cell, true);
        }
    }
    // Spawned copies are recognised by the template's name with "(Clone)" added; here, in
    // blockLogs and in closeFences the names must match exactly.
    const std::string startName = generator.startTile->name() + "(Clone)";
    for (std::size_t i = 0; plannedStart && i < root->transform().childCount(); ++i) {
        const engine::GameObject* piece = root->transform().child(i)->gameObject();
        if (piece->name() == startName) {
            // With a planned start at x 4, z 4 and its copy now at x -6, z -6, the offset is -10
            // on both axes, and centre() adds it to every cell.
            map.offset_ = piece->transform().position() - *plannedStart;
            map.blockLogs(generator, *root);
            map.closeFences(generator, *root);
            return map;
        }
    }
    return std::nullopt;
}

void IslandMap::placePiece(const PlacedPiece& piece, const Vector3& mapPosition) {
    switch (piece.kind) {
        case PieceKind::GroundTile:
            cells_.ground.set(piece.cell, true);
            // Ground tiles were planned with the map position's x and z added, other pieces
            // without. Taking it off puts both in one frame: with a map position of x 10, z 20,
            // the tile of cell 3,1 goes from 16,22 to 6,2. The height stays as planned.
            centres_.set(piece.cell, piece.position - Vector3{mapPosition.x, 0.0f, mapPosition.z});
            return;
        case PieceKind::Ladder:
            return;
        default:
            centres_.set(piece.cell, piece.position);
            return;
    }
}

// Logs lie across the grass as walls do.
void IslandMap::blockLogs(const TESSARO_TilesMapGenerator& generator,
                          const engine::GameObject& root) {
    for (const engine::TemplateRef& log : generator.logsPrefabs) {
        if (!log) {
            continue;
        }
        const std::string name = log->name() + "(Clone)";
        for (std::size_t i = 0; i < root.transform().childCount(); ++i) {
            const engine::GameObject* prop = root.transform().child(i)->gameObject();
            if (prop->name() == name) {
                // Only the ground flag is cleared, so a cell that also carries a road can still be
                // stood on.
                cells_.ground.set(nearest(prop->transform().position()), false);
            }
        }
    }
}

// A straight road's fences (its children 1 and 2, shown where the island drew them) close
// the side of its cell they stand on.
void IslandMap::closeFences(const TESSARO_TilesMapGenerator& generator,
                            const engine::GameObject& root) {
    if (!generator.roadStraight) {
        return;
    }
    const std::string name = generator.roadStraight->name() + "(Clone)";
    for (std::size_t i = 0; i < root.transform().childCount(); ++i) {
        const engine::Transform& road = *root.transform().child(i);
        if (road.gameObject()->name() != name) {
            continue;
        }
        const Cell cell = nearest(road.position());
        for (std::size_t fence = 1; fence <= 2 && fence < road.childCount(); ++fence) {
            const engine::Transform& post = *road.child(fence);
            if (post.gameObject()->activeSelf()) {
                // The new side is combined with the value already stored, so a cell fenced on two
                // sides keeps both.
                cells_.fences.set(
                    cell, cells_.fences.get(cell) | sideOf(post.position() - road.position()));
            }
        }
    }
}

int IslandMap::sideOf(const Vector3& offset) {
    // The longer horizontal component picks the side, and a tie goes to x: an offset of x 0.2, z
    // -0.9 gives south. Height plays no part.
    if (std::abs(offset.x) >= std::abs(offset.z)) {
        return offset.x > 0.0f ? kFenceEast : kFenceWest;
    }
    return offset.z > 0.0f ? kFenceNorth : kFenceSouth;
}

}  // namespace game
