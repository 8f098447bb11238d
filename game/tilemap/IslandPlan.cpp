/*
 * Supplies the names of piece kinds for messages, the stretch of a raised tile's column and the
 * lookup of points.
 */
#include "game/tilemap/IslandPlan.h"

#include <algorithm>

namespace game {
namespace {

struct KindNames {
    std::string_view kind;
    std::string_view field;
};

// Indexed by the enum's value, so the rows must keep the order of PieceKind; a new kind needs its
// row at the same position.
constexpr std::array<KindNames, kPieceKinds> kKindNames = {{
    {"GroundTile", "tiles"},
    {"StartPoint", "startTile"},
    {"EndPoint", "endTile"},
    {"SpecialPoint", "interestPointTiles"},
    {"RoadStraight", "roadStraight"},
    {"RoadRotate", "roadRotate"},
    {"RoadCrossroad", "roadCrossroad"},
    {"RoadTriple", "roadTriple"},
    {"RoadEnd", "roadEnd"},
    {"Bridge", "roadBridges"},
    {"Ladder", "laddersTiles"},
}};

}  // namespace

std::string_view pieceKindName(PieceKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)].kind;
}

std::string_view pieceField(PieceKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)].field;
}

engine::Vector3 PlacedPiece::columnScale() const {
    // Height 3 gives a y scale of 4.6; height 0 would leave the column unscaled.
    return {1.0f, 1.2f * static_cast<float>(height) + 1.0f, 1.0f};
}

engine::Vector3 PlacedPiece::columnPosition() const {
    // Moves the column down as it grows: -2.1 at height 3.
    return {0.0f, -0.7f * static_cast<float>(height), 0.0f};
}

bool IslandPlan::isPointOfInterest(int x, int z) const {
    return std::find(pointsOfInterest.begin(), pointsOfInterest.end(), Cell{x, z}) !=
           pointsOfInterest.end();
}

}  // namespace game
