#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

#include "game/tilemap/CellGrid.h"

namespace game {

// What a piece of an island is, and so which of the generator's templates it is spawned from.
enum class PieceKind {
    GroundTile,     // tiles
    StartPoint,     // startTile
    EndPoint,       // endTile
    SpecialPoint,   // interestPointTiles
    RoadStraight,   // roadStraight
    RoadRotate,     // roadRotate
    RoadCrossroad,  // roadCrossroad
    RoadTriple,     // roadTriple
    RoadEnd,        // roadEnd
    Bridge,         // roadBridges
    Ladder,         // laddersTiles
};
inline constexpr int kPieceKinds = 11;

// "GroundTile", "StartPoint", ...
std::string_view pieceKindName(PieceKind kind);
// The generator field the kind's template comes from: "tiles", "startTile", ...
std::string_view pieceField(PieceKind kind);

// One piece to spawn: the template (kind and, for lists, the element drawn), where it goes and
// how it is turned. A later step spawns the templates in this order, under the island's root.
struct PlacedPiece {
    PieceKind kind = PieceKind::GroundTile;
    int variant = 0;  // element of the kind's template list; 0 for single templates
    Cell cell;
    int height = 0;            // the cell's height in steps
    engine::Vector3 position;  // world position as built (before the island is centred)
    // Turn about the vertical axis in degrees; none keeps the template's own rotation.
    std::optional<float> yaw;
    // Straight roads: which of the two fence children (indices 1 and 2) to activate.
    std::array<bool, 2> fences{};

    // Ground tiles above the base: the column child (index 1) is stretched down to the base.
    bool stretchesColumn() const { return kind == PieceKind::GroundTile && height > 0; }
    engine::Vector3 columnScale() const;
    engine::Vector3 columnPosition() const;
};

// A generated island: its grids and its pieces in spawn order.
struct IslandPlan {
    int size = 0;
    CellGrid<bool> holes;
    CellGrid<int> heights;
    CellGrid<bool> roads;  // after thinning; points of interest included
    CellGrid<bool> ladders;
    std::vector<Cell> pointsOfInterest;  // in creation order: start, end, special ones
    int averageHeight = 0;
    std::vector<PlacedPiece> pieces;

    bool isPointOfInterest(int x, int z) const;
};

}  // namespace game
