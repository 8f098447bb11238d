/*
 * Turns a density and an island size into attempt counts and distances, then scatters props by
 * drawing random points and keeping those that pass the tests. One run uses one Attempt, which
 * holds the points placed so far by kind; a spawn appends to the result, tells the probe about the
 * prop and records its point for later spacing tests. The draws come from a shared random
 * sequence, so moving, adding or skipping one changes what follows. An error stored in the result
 * stops the loops.
 */
#include "game/tilemap/PropFilling.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Random.h"

#include "game/tilemap/PointSpacing.h"

namespace game {
namespace {

using engine::Random;
using engine::Vector3;

struct PropNames {
    std::string_view kind;
    std::string_view field;
};

// Indexed by the numeric value of PropKind, so the rows must stay in the enum's order; a missing
// last row would compile and leave empty names.
constexpr std::array<PropNames, kPropKinds> kPropNames = {{
    {"Tree", "treesPrefabs"},
    {"Bush", "bushsPrefabs"},
    {"Grass", "grassPrefabs"},
    {"LittleStone", "littleStonesPrefabs"},
    {"BigStone", "bigStonesPrefabs"},
    {"Branch", "branchsPrefabs"},
    {"Log", "logsPrefabs"},
}};

// How a spawned prop is turned.
enum class Turn { Tree, Yaw, Tumble };

// Minimum distances to props of the same kind, and the reach of "near the trees".
constexpr float kTreeSpacing = 1.5f;
constexpr float kBushSpacing = 2.0f;
constexpr float kGrassSpacing = 0.25f;
constexpr float kSingleSpacing = 10.0f;
constexpr float kBushesNearTrees = 4.0f;
constexpr float kSinglesNearTrees = 8.0f;

// Euler angles drawn x, y, z in that order: x and z in lo..hi, the yaw in 0..360.
Vector3 drawAngles(float lo, float hi) {
    const float x = Random::range(lo, hi);
    const float y = Random::range(0.0f, 360.0f);
    const float z = Random::range(lo, hi);
    return {x, y, z};
}

std::string formatFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

}  // namespace

std::string_view propKindName(PropKind kind) {
    return kPropNames[static_cast<std::size_t>(kind)].kind;
}

std::string_view propField(PropKind kind) {
    return kPropNames[static_cast<std::size_t>(kind)].field;
}

std::optional<FillingValues> FillingValues::resolve(GeneratorParametr density, int size) {
    const std::optional<int> p = resolveCount(density);
    if (!p) {
        return std::nullopt;
    }
    const auto s = static_cast<float>(size);
    const auto fp = static_cast<float>(*p);
    // With p = 3 and size 50: 3 * 10 = 30 clusters, a spread of 8.33 + 5 = 13.33, 20 + 3 * 8 = 44
    // attempts per cluster and an extent of 100. size / 5 and size / 6 divide as integers, so 50 /
    // 6 counts as 8, and a size under 5 gives no clusters.
    FillingValues values;
    values.density = *p;
    values.clusters = *p * (size / 5);
    values.spread = s / 6.0f + (s / 30.0f) * fp;
    values.perCluster = s / 2.5f + fp * static_cast<float>(size / 6);
    values.extent = 2.0f * s;
    return values;
}

std::string FillingValues::logLine() const {
    return std::to_string(clusters) + " " + formatFloat(spread) + " " + formatFloat(perCluster);
}

// The placed props of one run and the steps every attempt shares.
class PropFilling::Attempt {
public:
    Attempt(PropFilling& filling, Result& result) : filling_(filling), result_(result) {}

    bool failed() const { return result_.error.has_value(); }

    // Attempts for k = 0, 1, 2, ... while k < count; none once a spawn has failed.
    template <class Body>
    void repeat(float count, Body body) {
        // A fractional count rounds up: 44 / 3 = 14.67 runs k = 0 to 14, which is 15 attempts.
        // Zero or less runs none.
        for (int k = 0; static_cast<float>(k) < count && !failed(); ++k) {
            body();
        }
    }

    std::optional<Vector3> probe(float x, float z) { return filling_.probe_.probe(x, z); }
    bool freeCell(const Vector3& candidate) const { return filling_.isPosNotInPOI(candidate); }

    // Called once a point has passed its tests. An empty template list is reported before anything
    // is drawn or stored, and props placed earlier stay in the result beside the error.
    void spawn(PropKind kind, Turn turn, const Vector3& at) {
        const int count = filling_.variants_[static_cast<std::size_t>(kind)];
        if (count <= 0) {
            result_.error = std::string(propField(kind)) + " is empty, but a " +
                            std::string(propKindName(kind)) + " is placed";
            return;
        }
        PlacedProp prop{kind, Random::range(0, count), at, {}};
        switch (turn) {
            case Turn::Tree:
                prop.eulerAngles = drawAngles(-7.5f, 7.5f);
                break;
            case Turn::Yaw:
                prop.eulerAngles = {0.0f, Random::range(0.0f, 360.0f), 0.0f};
                break;
            case Turn::Tumble:
                prop.eulerAngles = drawAngles(0.0f, 360.0f);
                break;
        }
        result_.props.push_back(prop);
        // The probe must know the prop before the next attempt casts its ray, or that ray would
        // pass through it.
        filling_.probe_.placed(prop);
        if (PointSpacing* list = placedOf(kind)) {
            list->add(at);
        }
    }

    PointSpacing trees;
    PointSpacing bushes;
    PointSpacing grass{1.0f};
    PointSpacing bigStones{10.0f};
    PointSpacing branches{10.0f};
    PointSpacing logs{10.0f};

private:
    // Little stones are not recorded.
    PointSpacing* placedOf(PropKind kind) {
        switch (kind) {
            case PropKind::Tree:
                return &trees;
            case PropKind::Bush:
                return &bushes;
            case PropKind::Grass:
                return &grass;
            case PropKind::BigStone:
                return &bigStones;
            case PropKind::Branch:
                return &branches;
            case PropKind::Log:
                return &logs;
            case PropKind::LittleStone:
                break;
        }
        return nullptr;
    }

    PropFilling& filling_;
    Result& result_;
};

// Both grids and the probe are held by reference and must outlive this object, while the variant
// counts are copied.
PropFilling::PropFilling(const CellGrid<bool>& roads, const CellGrid<bool>& ladders,
                         const std::array<int, kPropKinds>& variants, GroundProbe& probe)
    : roads_(roads), ladders_(ladders), variants_(variants), probe_(probe) {}

// Cell c covers coordinates above 2c - 2 up to and including 2c: x = 3.1 gives ceil(1.55) = 2, and
// x = 4.0 gives 2 as well. The height plays no part. Only the road grid's bounds are tested before
// both grids are read, so the two must have the same size.
bool PropFilling::isPosNotInPOI(const Vector3& posToCheck) const {
    const int x = static_cast<int>(std::ceil(posToCheck.x / 2.0f));
    const int z = static_cast<int>(std::ceil(posToCheck.z / 2.0f));
    if (!roads_.contains(x, z)) {
        return false;
    }
    return !roads_.get(x, z) && !ladders_.get(x, z);
}

PropFilling::Result PropFilling::run(const FillingValues& values) {
    Result result;
    Attempt a(*this, result);
    const float spread = values.spread;
    const float extent = values.extent;
    const float perCluster = values.perCluster;

    for (int cluster = 0; cluster < values.clusters && !a.failed(); ++cluster) {
        const float cx = Random::range(0.0f, extent);
        const float cz = Random::range(0.0f, extent);
        // Each attempt around the centre draws its offset, x first, before probing.
        const auto nearCentre = [&]() {
            const float dx = Random::range(-spread, spread);
            const float dz = Random::range(-spread, spread);
            return a.probe(cx + dx, cz + dz);
        };
        // Trees come first because the bushes below are tested against the trees already placed,
        // those of earlier clusters included. With perCluster at 44, a cluster makes 44 tree, 15
        // bush, 176 grass and 44 little stone attempts.
        a.repeat(perCluster, [&] {
            const std::optional<Vector3> at = nearCentre();
            if (at && a.trees.farEnough(*at, kTreeSpacing) && a.freeCell(*at)) {
                a.spawn(PropKind::Tree, Turn::Tree, *at);
            }
        });
        a.repeat(perCluster / 3.0f, [&] {
            const std::optional<Vector3> at = nearCentre();
            if (at && a.bushes.farEnough(*at, kBushSpacing) &&
                a.trees.near(*at, kBushesNearTrees) && a.freeCell(*at)) {
                a.spawn(PropKind::Bush, Turn::Yaw, *at);
            }
        });
        a.repeat(perCluster * 4.0f, [&] {
            const std::optional<Vector3> at = nearCentre();
            if (at && a.grass.farEnough(*at, kGrassSpacing) && a.freeCell(*at)) {
                a.spawn(PropKind::Grass, Turn::Yaw, *at);
            }
        });
        a.repeat(perCluster, [&] {
            const std::optional<Vector3> at = nearCentre();
            if (at && a.freeCell(*at)) {
                a.spawn(PropKind::LittleStone, Turn::Tumble, *at);
            }
        });
    }

    const auto anywhere = [&]() {
        const float x = Random::range(0.0f, extent);
        const float z = Random::range(0.0f, extent);
        return a.probe(x, z);
    };
    // For p = 3, 30 clusters and perCluster 44 this is 3960 attempts. They share the grass list
    // with the clusters, so the spacing also holds between scattered and clustered grass.
    const float scattered =
        perCluster * static_cast<float>(values.clusters) * static_cast<float>(values.density);
    a.repeat(scattered, [&] {
        const std::optional<Vector3> at = anywhere();
        if (at && a.grass.farEnough(*at, kGrassSpacing) && a.freeCell(*at)) {
            a.spawn(PropKind::Grass, Turn::Yaw, *at);
        }
    });
    // Big stones, branches and logs: single props near the trees, far from their own kind.
    const auto singles = [&](PropKind kind, PointSpacing& own, Turn turn) {
        // own must be the list in which spawn records kind, or the spacing would be tested against
        // another kind. With perCluster at 44, each kind gets 22 attempts.
        a.repeat(perCluster / 2.0f, [&] {
            const std::optional<Vector3> at = anywhere();
            if (at && own.farEnough(*at, kSingleSpacing) && a.trees.near(*at, kSinglesNearTrees) &&
                a.freeCell(*at)) {
                a.spawn(kind, turn, *at);
            }
        });
    };
    singles(PropKind::BigStone, a.bigStones, Turn::Tumble);
    singles(PropKind::Branch, a.branches, Turn::Yaw);
    singles(PropKind::Log, a.logs, Turn::Yaw);
    return result;
}

}  // namespace game
