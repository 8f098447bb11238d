#pragma once

#include <optional>
#include <string>

#include "game/tilemap/IslandPlan.h"
#include "game/tilemap/IslandSettings.h"

namespace game {

// Builds the plan of one island from its settings: every step and every draw from the shared
// random generator in a fixed order, so that a seed reproduces an island. The steps:
//  1. grids and the empty list of points of interest
//  2. points of interest, spaced by size * sqrt(2) / 4 where possible
//  3. L-shaped roads between pairs of points (always the first two)
//  4. hole patches, 5. hills, 6. smoothing, 7. the average height
//  8. levelling around points and along roads, with the step-down repair
//  9. ladders where the ground rises by one step, 10. a ground tile on every solid cell
// 11. the points' pieces, turned towards their roads, 12. road thinning and road pieces
class IslandGenerator {
public:
    struct Result {
        IslandPlan plan;
        // Why the island could not be built (a field and a cell named); the plan is then
        // incomplete and must not be spawned.
        std::optional<std::string> error;
        bool ok() const { return !error.has_value(); }
    };

    static Result generate(const IslandSettings& settings, const PieceVariants& variants);

private:
    IslandGenerator(const IslandSettings& settings, const PieceVariants& variants);

    void placePointsOfInterest();
    void joinPointsOfInterest();
    void joinPair(Cell a, Cell b);
    void punchHoles();
    void raiseHills();
    void smooth();
    void takeAverageHeight();
    void level();
    void placeLadders();
    void tryLadder(int x, int z);
    void spawnGround();
    void spawnTile(Cell cell);
    void placePointPieces();
    void thinRoads();
    void placeRoadPieces();
    void placeRoadPiece(Cell cell, int bridge);
    void placeStraightOrEnd(Cell cell, float yaw);

    // A random element of the kind's template list, or nothing (and the error set) when the
    // list is empty.
    std::optional<int> drawVariant(PieceKind kind, int count, Cell cell);
    void add(PieceKind kind, int variant, Cell cell, std::optional<float> yaw);
    // Road, point and ladder pieces stand at world x = 2x, z = 2z: only ground tiles add the
    // map position's x and z.
    engine::Vector3 piecePosition(Cell cell) const;
    bool roadAt(int x, int z) const { return plan_.roads.getOr(x, z, false); }

    const IslandSettings& settings_;
    const PieceVariants& variants_;
    IslandPlan plan_;
    std::optional<std::string> error_;
};

}  // namespace game
