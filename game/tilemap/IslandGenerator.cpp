/*
 * Turns checked settings into a list of placed pieces by running twelve member steps over one
 * shared plan. The early steps only write grids: points and roads first, then holes, heights and
 * levelling. The later ones read those grids and append pieces, so the append order is also the
 * spawn order. Each step relies on what earlier ones left, and the draws come from one random
 * sequence, so moving a step, a loop or a single draw changes the island a seed gives. A step that
 * cannot get a template sets error_, which ends the run.
 */
#include "game/tilemap/IslandGenerator.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/math/Random.h"

#include "game/tilemap/TerrainSpreads.h"

namespace game {
namespace {

using engine::Random;

// Rounds down, so a fractional count or patch size never gains a unit: 16.5 becomes 16.
int floorToInt(float value) {
    return static_cast<int>(std::floor(value));
}

// Gives the "(x, z)" form that the error messages use to name a cell.
std::string cellText(Cell cell) {
    std::string text = "(";
    text += std::to_string(cell.x);
    text += ", ";
    text += std::to_string(cell.z);
    text += ")";
    return text;
}

// Road neighbours of a road cell: (x+1, z), (x-1, z), (x, z+1), (x, z-1).
enum RoadMask : unsigned {
    // Each neighbour has its own bit, so OR-ing them gives a distinct number for each of the 16
    // combinations. Roads at x+1 and z+1, for example, give 1 | 4 = 5, the corner case kN1 | kN3.
    kN1 = 1,
    kN2 = 2,
    kN3 = 4,
    kN4 = 8,
};

}  // namespace

IslandGenerator::Result IslandGenerator::generate(const IslandSettings& settings,
                                                  const PieceVariants& variants) {
    IslandGenerator generator(settings, variants);
    // Settings out of range stop here, before any draw, so a refused call leaves the random
    // sequence untouched.
    if (std::optional<std::string> problem = settings.check()) {
        return {std::move(generator.plan_), std::move(problem)};
    }
    using Step = void (IslandGenerator::*)();
    // Several positions in this table are fixed by data. Levelling needs the average height,
    // ground tiles and ladders need the levelled heights, and point pieces look for their roads
    // before thinning opens gaps in them.
    static constexpr std::array<Step, 12> kSteps = {
        &IslandGenerator::placePointsOfInterest,
        &IslandGenerator::joinPointsOfInterest,
        &IslandGenerator::punchHoles,
        &IslandGenerator::raiseHills,
        &IslandGenerator::smooth,
        &IslandGenerator::takeAverageHeight,
        &IslandGenerator::level,
        &IslandGenerator::placeLadders,
        &IslandGenerator::spawnGround,
        &IslandGenerator::placePointPieces,
        &IslandGenerator::thinRoads,
        &IslandGenerator::placeRoadPieces,
    };
    // The error is tested after each step, since a later step would go on adding pieces to a plan
    // that is already incomplete.
    for (Step step : kSteps) {
        (generator.*step)();
        if (generator.error_) {
            break;
        }
    }
    return {std::move(generator.plan_), std::move(generator.error_)};
}

IslandGenerator::IslandGenerator(const IslandSettings& settings, const PieceVariants& variants)
    : settings_(settings), variants_(variants) {
    const int size = settings.mapSize;
    // Every grid starts at full size with no holes, roads or ladders and height 0, so a step that
    // is switched off leaves valid neutral data for the steps after it.
    plan_.size = size;
    plan_.holes = CellGrid<bool>(size, false);
    plan_.heights = CellGrid<int>(size, 0);
    plan_.roads = CellGrid<bool>(size, false);
    plan_.ladders = CellGrid<bool>(size, false);
}

// Places points by rejection: draw a cell, keep it if it is far enough from all earlier points,
// otherwise draw again. The first point is taken wherever it falls.
void IslandGenerator::placePointsOfInterest() {
    if (!settings_.pointsOn() || settings_.poiCount < 1) {
        return;
    }
    const int size = plan_.size;
    // A quarter of the map's diagonal. For size 50 this is sqrt(5000) * 0.25, about 17.68, so an
    // offset of (12, 13) at 17.69 passes and (12, 12) at 16.97 does not.
    const float spacing = std::sqrt(static_cast<float>(2 * size * size)) * 0.25f;
    // Bounds the search: after size * size rejections for one point, the next draw is accepted at
    // whatever distance, so the loop ends even when no cell is far enough away.
    const int patience = size * size;
    for (int i = 0; i < settings_.poiCount; ++i) {
        int rejected = 0;
        while (true) {
            const int x = Random::range(0, size);
            const int z = Random::range(0, size);
            bool accepted = plan_.pointsOfInterest.empty() || rejected >= patience;
            if (!accepted) {
                float nearest = std::numeric_limits<float>::infinity();
                for (const Cell& placed : plan_.pointsOfInterest) {
                    const auto dx = static_cast<float>(x - placed.x);
                    const auto dz = static_cast<float>(z - placed.z);
                    nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
                }
                accepted = nearest > spacing;
            }
            if (accepted) {
                plan_.pointsOfInterest.push_back({x, z});
                // Points are marked as road even when roads are off. Neighbour tests through
                // roadAt therefore see a point as something a road can connect to.
                plan_.roads.set(x, z, true);
                break;
            }
            ++rejected;
        }
    }
}

// Visits each unordered pair once, in index order. Six points make 15 pairs.
void IslandGenerator::joinPointsOfInterest() {
    const std::vector<Cell>& points = plan_.pointsOfInterest;
    if (!settings_.roadsOn() || points.empty()) {
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            // The first pair, start and end, short-circuits the test, so it is joined without
            // using a draw. The others join when a draw of 0..99 is below roadsBetweenPOI: 0 joins
            // none of them and 100 joins them all.
            const bool joined =
                (i == 0 && j == 1) || Random::range(0, 100) < settings_.roadsBetweenPOI;
            if (joined) {
                joinPair(points[i], points[j]);
            }
        }
    }
}

// Draws an L from one run along x and one along z, with a coin toss choosing which of the two
// possible corners it turns at. For (2, 3) and (7, 9), the lower choice runs x 2..7 at z = 3 and
// then climbs at x = 7; the other climbs at x = 2 and runs along z = 9.
void IslandGenerator::joinPair(Cell a, Cell b) {
    const int x1 = std::min(a.x, b.x);
    const int x2 = std::max(a.x, b.x);
    const int z1 = std::min(a.z, b.z);
    const int z2 = std::max(a.z, b.z);
    const Cell upper = a.z > b.z ? a : b;
    const Cell lower = a.z > b.z ? b : a;
    const bool alongLower = Random::range(0, 100) < 50;
    const int runZ = alongLower ? z1 : z2;
    for (int x = x1; x <= x2; ++x) {
        plan_.roads.set(x, runZ, true);
    }
    // The z run has to stand at the x of the point that the x run does not touch, or the L would
    // miss it.
    const int runX = alongLower ? upper.x : lower.x;
    // z2 can be left out because it is already road: it is either the upper point itself or part
    // of the x run. With equal z values this loop does nothing and the x run alone joins the
    // points.
    for (int z = z1; z < z2; ++z) {
        plan_.roads.set(runX, z, true);
    }
}

void IslandGenerator::punchHoles() {
    // Without a count level the step ends before resolving the size or drawing a cell.
    const std::optional<int> countLevel = resolveCount(settings_.holesCount);
    if (!countLevel) {
        return;
    }
    const int sizeLevel = resolveSize(settings_.holesSizes);
    const int size = plan_.size;
    const int count = floorToInt(countMultiplier(*countLevel) * static_cast<float>(size));
    // The patch size scales with the map: size 55 and a multiplier of 1 give 16.5, so 16.
    const int patch = floorToInt(static_cast<float>(size) * 0.3f * sizeMultiplier(sizeLevel));
    for (int i = 0; i < count; ++i) {
        // Separate statements fix the order of the two draws, x before z.
        const int a = Random::range(0, size);
        const int b = Random::range(0, size);
        terrain::createHoles(plan_.holes, {a, b}, patch);
    }
}

// Follows the same pattern as punchHoles, but must come after it because the holes grid is handed
// to each hill.
void IslandGenerator::raiseHills() {
    const std::optional<int> countLevel = resolveCount(settings_.heightsCount);
    if (!countLevel) {
        return;
    }
    const int sizeLevel = resolveSize(settings_.heightsSizes);
    // The limit is resolved once, before the loop, so all hills of an island share the same
    // ceiling.
    const int limit = heightLimit(resolveSize(settings_.maxHeight));
    const int size = plan_.size;
    const int count = floorToInt(countMultiplier(*countLevel) * static_cast<float>(size));
    const int hill = floorToInt(static_cast<float>(size) * 0.4f * sizeMultiplier(sizeLevel));
    const bool smoothing = settings_.heightSmoothing == EnableDisable::Enabled;
    for (int i = 0; i < count; ++i) {
        const int a = Random::range(0, size);
        const int b = Random::range(0, size);
        terrain::raiseHeight(plan_.heights, {a, b}, hill, limit, plan_.holes, smoothing);
    }
}

void IslandGenerator::smooth() {
    if (settings_.heightSmoothing == EnableDisable::Enabled) {
        terrain::smoothHeights(plan_.heights);
    }
}

// Averages over all cells, holes included, and stores the result for level to use as the height of
// roads and point surroundings.
void IslandGenerator::takeAverageHeight() {
    const int size = plan_.size;
    long sum = 0;
    for (int z = 0; z < size; ++z) {
        for (int x = 0; x < size; ++x) {
            sum += plan_.heights.get(x, z);
        }
    }
    const long cells = static_cast<long>(size) * size;
    // Integer division that rounds up. On a 10 by 10 map a sum of 101 gives (101 + 99) / 100 = 2,
    // while a sum of 100 gives 199 / 100 = 1. The smallest allowed map size keeps the divisor
    // above zero.
    plan_.averageHeight = static_cast<int>((sum + cells - 1) / cells);
}

// Brings points and roads to one common height so that a road does not have to climb. It runs only
// when both points and roads are on.
void IslandGenerator::level() {
    if (!settings_.pointsOn() || !settings_.roadsOn()) {
        return;
    }
    const int size = plan_.size;
    const int average = plan_.averageHeight;
    // An axis offset exists when the neighbour index is at least 1 below or inside above.
    const auto exists = [size](int index, int offset) {
        return offset < 0 ? index + offset >= 1 : index + offset < size;
    };
    for (const Cell& point : plan_.pointsOfInterest) {
        // A point always gets ground under it. Road cells keep their holes, which placeRoadPiece
        // later crosses with a bridge or fills with a tile.
        plan_.holes.set(point, false);
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                // The point's own cell is skipped here; it is a road cell, so the loop below
                // levels it.
                if ((dx != 0 || dz != 0) && exists(point.x, dx) && exists(point.z, dz)) {
                    plan_.heights.set(point.x + dx, point.z + dz, average);
                }
            }
        }
    }
    for (int x = 0; x < size; ++x) {
        for (int z = 0; z < size; ++z) {
            if (plan_.roads.get(x, z)) {
                plan_.heights.set(x, z, average);
                // Setting a road cell to the average can leave a cliff beside it, so the
                // surroundings are repaired cell by cell, right after each change.
                terrain::smoothHeightDown(plan_.heights, {x, z});
            }
        }
    }
}

void IslandGenerator::placeLadders() {
    if (settings_.ladders != EnableDisable::Enabled) {
        return;
    }
    // The scan order affects the result as well as the draws: a cell that already holds a ladder
    // no longer counts as a step up for cells visited later.
    for (int x = 0; x < plan_.size && !error_; ++x) {
        for (int z = 0; z < plan_.size && !error_; ++z) {
            if (!plan_.holes.get(x, z)) {
                tryLadder(x, z);
            }
        }
    }
}

// Puts a ladder on the lower cell of a one-step rise, when that cell has exactly one such rise and
// level ground behind it.
void IslandGenerator::tryLadder(int x, int z) {
    struct Side {
        int dx;
        int dz;
        float yaw;
    };
    // The step-up side, with the opposite side at the negated offset.
    static constexpr std::array<Side, 4> kSides = {{
        {1, 0, 0.0f},
        {-1, 0, 180.0f},
        {0, -1, 90.0f},
        {0, 1, -90.0f},
    }};
    const int height = plan_.heights.get(x, z);
    // The bounds test comes first, so the holes grid is not read outside the map for cells on the
    // edge.
    const auto solid = [&](int nx, int nz) {
        return plan_.holes.contains(nx, nz) && !plan_.holes.get(nx, nz);
    };
    const Side* stepUp = nullptr;
    int stepUps = 0;
    for (const Side& side : kSides) {
        const int nx = x + side.dx;
        const int nz = z + side.dz;
        if (solid(nx, nz) && !plan_.ladders.get(nx, nz) &&
            plan_.heights.get(nx, nz) == height + 1) {
            stepUp = &side;
            ++stepUps;
        }
    }
    // None means there is nothing to climb; two or more, as in an inner corner, leave the
    // direction undecided. With height 1 at (4, 5), 2 at (5, 5) and no other rise, the step up is
    // x+1 and the yaw is 0.
    if (stepUps != 1) {
        return;
    }
    // The cell opposite the rise must be solid and equally high, so the ladder can be approached
    // from the front. In the example above that is (3, 5) at height 1.
    const int ox = x - stepUp->dx;
    const int oz = z - stepUp->dz;
    if (!solid(ox, oz) || plan_.heights.get(ox, oz) != height) {
        return;
    }
    // Drawn only once the shape fits, so unsuitable cells use no random numbers.
    if (Random::range(0, 100) >= settings_.laddersChance) {
        return;
    }
    const Cell cell{x, z};
    plan_.ladders.set(cell, true);
    if (const std::optional<int> variant =
            drawVariant(PieceKind::Ladder, variants_.laddersTiles, cell)) {
        add(PieceKind::Ladder, *variant, cell, stepUp->yaw);
    }
}

void IslandGenerator::spawnGround() {
    // Rows run along x here, with z outermost, unlike the ladder and road loops. Swapping the
    // loops would give the tiles other variants and yaws for the same seed.
    for (int z = 0; z < plan_.size && !error_; ++z) {
        for (int x = 0; x < plan_.size && !error_; ++x) {
            if (!plan_.holes.get(x, z)) {
                spawnTile({x, z});
            }
        }
    }
}

// Adds one ground tile with a random variant and then a random quarter turn. placeRoadPiece also
// calls it for junctions over holes, so it does not test the holes grid itself.
void IslandGenerator::spawnTile(Cell cell) {
    static constexpr std::array<float, 4> kYaws = {90.0f, 180.0f, 270.0f, 0.0f};
    const std::optional<int> variant = drawVariant(PieceKind::GroundTile, variants_.tiles, cell);
    if (!variant) {
        return;
    }
    const int height = plan_.heights.get(cell);
    const engine::Vector3& origin = settings_.mapPosition;
    // Cells are 2 units wide and steps 2 units high: with an origin of (10, 1, 0), cell (4, 0) at
    // height 3 stands at (18, 7, 0).
    const engine::Vector3 position{
        origin.x + static_cast<float>(2 * cell.x),
        height > 0 ? origin.y + 2.0f * static_cast<float>(height) : origin.y,
        origin.z + static_cast<float>(2 * cell.z)};
    const float yaw = kYaws[static_cast<std::size_t>(Random::range(0, 4))];
    plan_.pieces.push_back({PieceKind::GroundTile, *variant, cell, height, position, yaw, {}});
}

void IslandGenerator::placePointPieces() {
    if (!settings_.pointsOn()) {
        return;
    }
    const std::vector<Cell>& points = plan_.pointsOfInterest;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Cell cell = points[k];
        PieceKind kind = PieceKind::SpecialPoint;
        int variant = 0;
        // Creation order decides the role: first the start, second the end, the rest special
        // points. Only special points draw a variant; the start and end use entry 0.
        if (k == 0) {
            kind = PieceKind::StartPoint;
        } else if (k == 1) {
            kind = PieceKind::EndPoint;
        } else if (const std::optional<int> drawn =
                       drawVariant(kind, variants_.interestPointTiles, cell)) {
            variant = *drawn;
        } else {
            return;
        }
        // Faces the road; a later match wins, and without one the template's rotation stays.
        std::optional<float> yaw;
        // The four tests are independent and later ones overwrite earlier ones: with roads at both
        // x+1 and z-1 the yaw ends as 0.
        if (roadAt(cell.x + 1, cell.z)) {
            yaw = -90.0f;
        }
        if (roadAt(cell.x, cell.z + 1)) {
            yaw = -180.0f;
        }
        if (cell.x - 1 >= 1 && roadAt(cell.x - 1, cell.z)) {
            yaw = -270.0f;
        }
        if (cell.z - 1 >= 1 && roadAt(cell.x, cell.z - 1)) {
            yaw = 0.0f;
        }
        add(kind, variant, cell, yaw);
    }
}

// Opens gaps in straight stretches only; ends and corners stay because they lack a road on both
// opposite sides.
void IslandGenerator::thinRoads() {
    if (!settings_.pointsOn() || !settings_.roadsOn()) {
        return;
    }
    // The chance of clearing a cell: a roadsFilling of 80 gives 20, so draws 0..19 clear it. At
    // 100 nothing is cleared, though the draws are still made.
    const int threshold = 100 - settings_.roadsFilling;
    // A neighbour over a hole does not count as a continuation, so the cells leading onto a bridge
    // are kept.
    const auto continues = [&](int x, int z) { return roadAt(x, z) && !plan_.holes.get(x, z); };
    for (int x = 0; x < plan_.size; ++x) {
        for (int z = 0; z < plan_.size; ++z) {
            if (!plan_.roads.get(x, z) || plan_.holes.get(x, z)) {
                continue;
            }
            bool clear = false;
            if (continues(x, z - 1) && continues(x, z + 1)) {
                clear = Random::range(0, 100) < threshold;
            } else if (continues(x - 1, z) && continues(x + 1, z)) {
                clear = Random::range(0, 100) < threshold;
            }
            if (clear) {
                // Written into the grid being scanned, so the next cell along the same run has
                // lost a neighbour and no longer qualifies in that direction. This keeps gaps
                // along a plain run from growing wider than one cell.
                plan_.roads.set(x, z, false);
            }
        }
    }
}

void IslandGenerator::placeRoadPieces() {
    if (!settings_.pointsOn() || !settings_.roadsOn()) {
        return;
    }
    // One bridge template serves the whole island.
    const int bridge = variants_.roadBridges > 0 ? Random::range(0, variants_.roadBridges) : -1;
    for (int x = 0; x < plan_.size && !error_; ++x) {
        for (int z = 0; z < plan_.size && !error_; ++z) {
            // Points already have their own pieces from placePointPieces.
            if (plan_.roads.get(x, z) && !plan_.isPointOfInterest(x, z)) {
                placeRoadPiece({x, z}, bridge);
            }
        }
    }
}

// Picks the piece and its turn from the pattern of road neighbours left after thinning. Over a
// hole, junctions and corners get a ground tile, while straights and ends become a bridge.
void IslandGenerator::placeRoadPiece(Cell cell, int bridge) {
    const int x = cell.x;
    const int z = cell.z;
    const unsigned mask = (roadAt(x + 1, z) ? kN1 : 0u) | (roadAt(x - 1, z) ? kN2 : 0u) |
                          (roadAt(x, z + 1) ? kN3 : 0u) | (roadAt(x, z - 1) ? kN4 : 0u);
    const bool hole = plan_.holes.get(cell);
    // Junctions and corners in a hole stand on a ground tile spawned first.
    const auto junction = [&](PieceKind kind, float yaw) {
        if (hole) {
            spawnTile(cell);
        }
        // spawnTile may have failed for want of a tile template; then the road piece is not added
        // either.
        if (!error_) {
            add(kind, 0, cell, yaw);
        }
    };
    // Straight and dead-end patterns cross a hole on the island's bridge.
    const auto straightOrBridge = [&](float yaw, bool straight) {
        if (!hole) {
            if (straight) {
                placeStraightOrEnd(cell, yaw);
            } else {
                add(PieceKind::RoadEnd, 0, cell, yaw);
            }
        } else if (bridge < 0) {
            error_ = "roadBridges is empty, but the road crosses a hole at cell " + cellText(cell);
        } else {
            add(PieceKind::Bridge, bridge, cell, yaw);
        }
    };
    switch (mask) {
        case kN1 | kN2 | kN3 | kN4:
            if (hole) {
                spawnTile(cell);
            }
            if (!error_) {
                // Drawn after the ground tile's draws.
                const float yaw = 90.0f * static_cast<float>(Random::range(0, 4));
                add(PieceKind::RoadCrossroad, 0, cell, yaw);
            }
            break;
        case kN1 | kN3 | kN4:
            junction(PieceKind::RoadTriple, 0.0f);
            break;
        case kN1 | kN2 | kN3:
            junction(PieceKind::RoadTriple, -90.0f);
            break;
        case kN2 | kN3 | kN4:
            junction(PieceKind::RoadTriple, -180.0f);
            break;
        case kN1 | kN2 | kN4:
            junction(PieceKind::RoadTriple, -270.0f);
            break;
        case kN1 | kN2:
            straightOrBridge(90.0f, true);
            break;
        case kN3 | kN4:
            straightOrBridge(0.0f, true);
            break;
        case kN1 | kN4:
            junction(PieceKind::RoadRotate, 0.0f);
            break;
        case kN1 | kN3:
            junction(PieceKind::RoadRotate, -90.0f);
            break;
        case kN2 | kN3:
            junction(PieceKind::RoadRotate, 180.0f);
            break;
        case kN2 | kN4:
            junction(PieceKind::RoadRotate, 90.0f);
            break;
        case kN3:
            straightOrBridge(180.0f, false);
            break;
        case kN4:
            straightOrBridge(0.0f, false);
            break;
        case kN1:
            straightOrBridge(-90.0f, false);
            break;
        case kN2:
            straightOrBridge(90.0f, false);
            break;
        default:
            break;  // no road neighbour: nothing
    }
}

// Handles a straight cell on solid ground, turning it into a road end when a point lies beside it
// along x.
void IslandGenerator::placeStraightOrEnd(Cell cell, float yaw) {
    // The same x test for both directions.
    const bool pointEast = plan_.isPointOfInterest(cell.x + 1, cell.z);
    const bool pointWest = plan_.isPointOfInterest(cell.x - 1, cell.z);
    if (!pointEast && !pointWest) {
        add(PieceKind::RoadStraight, 0, cell, yaw);
        // The reference stays valid because nothing is appended to pieces before both fences are
        // written.
        PlacedPiece& straight = plan_.pieces.back();
        straight.fences[0] = Random::range(0, 100) < settings_.roadsFenceChance;
        straight.fences[1] = Random::range(0, 100) < settings_.roadsFenceChance;
        return;
    }
    // Replaces the yaw passed in. With a point at x+1 it is 90, the same as a dead end whose only
    // neighbour is at x-1, so the piece opens away from the point. If both sides hold points, x+1
    // decides.
    add(PieceKind::RoadEnd, 0, cell, pointEast ? 90.0f : -90.0f);
}

std::optional<int> IslandGenerator::drawVariant(PieceKind kind, int count, Cell cell) {
    if (count <= 0) {
        // The message names the settings field rather than the kind, since the field is what has
        // to be filled. No draw is made in this case.
        error_ = std::string(pieceField(kind)) + " is empty, but a piece is needed at cell " +
                 cellText(cell);
        return std::nullopt;
    }
    return Random::range(0, count);
}

// Records the cell's height at the moment of the call, so heights must be final before the first
// piece is added. Fences start switched off.
void IslandGenerator::add(PieceKind kind, int variant, Cell cell, std::optional<float> yaw) {
    plan_.pieces.push_back(
        {kind, variant, cell, plan_.heights.get(cell), piecePosition(cell), yaw, {}});
}

engine::Vector3 IslandGenerator::piecePosition(Cell cell) const {
    return {static_cast<float>(2 * cell.x),
            settings_.mapPosition.y + 2.0f * static_cast<float>(plan_.heights.get(cell)),
            static_cast<float>(2 * cell.z)};
}

}  // namespace game
