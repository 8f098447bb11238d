#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

#include "game/tilemap/CellGrid.h"
#include "game/tilemap/GeneratorParametr.h"

namespace game {

enum class PropKind { Tree, Bush, Grass, LittleStone, BigStone, Branch, Log };
inline constexpr int kPropKinds = 7;

// "Tree", "Bush", ...
std::string_view propKindName(PropKind kind);
// The generator field the kind's templates come from: "treesPrefabs", "bushsPrefabs", ...
std::string_view propField(PropKind kind);

// One prop to spawn under the island's root: a template of its kind, placed at position with no
// rotation, then turned to the Euler angles (degrees).
struct PlacedProp {
    PropKind kind = PropKind::Tree;
    int variant = 0;
    engine::Vector3 position;
    engine::Vector3 eulerAngles;
};

// The derived values of a filling, with p the resolved density (1..5) and S the island size.
struct FillingValues {
    int density = 0;
    int clusters = 0;         // p * trunc(S / 5)
    float spread = 0.0f;      // S / 6 + (S / 30) * p
    float perCluster = 0.0f;  // S / 2.5 + p * (S div 6)
    float extent = 0.0f;      // 2 * S: probes start at the world origin and cover this square

    // Resolves the density (Random draws 1..5); nothing for None, which places nothing.
    static std::optional<FillingValues> resolve(GeneratorParametr density, int size);
    // The console line: clusters, spread and per cluster, separated by single blanks.
    std::string logLine() const;
};

// Where the filling's probes land: the point where a ray cast straight down from (x, 15, z)
// first meets a solid object, when that object is named with "Tile".
class GroundProbe {
public:
    virtual ~GroundProbe() = default;
    virtual std::optional<engine::Vector3> probe(float x, float z) = 0;
    // A prop was placed: its colliders block later probes.
    virtual void placed(const PlacedProp& prop) = 0;
};

// Scatters props over a finished island: clusters of trees with bushes, grass and little stones
// around them, grass over the whole island, then big stones, branches and logs near the trees.
// Every attempt draws its point, probes, then tests spacing, nearness and the free cell in that
// order and is skipped when one fails; every spawn draws its template, then its angles.
class PropFilling {
public:
    struct Result {
        std::vector<PlacedProp> props;  // in spawn order
        // Why the filling stopped (an empty template list, named); nothing may be spawned then.
        std::optional<std::string> error;
        bool ok() const { return !error.has_value(); }
    };

    // variants: the number of templates in each kind's list, by PropKind.
    PropFilling(const CellGrid<bool>& roads, const CellGrid<bool>& ladders,
                const std::array<int, kPropKinds>& variants, GroundProbe& probe);

    Result run(const FillingValues& values);

    // A candidate's cell (coordinates halved and rounded up) must lie on the island, off roads,
    // points of interest and ladders. A negative cell lies off the island too.
    bool isPosNotInPOI(const engine::Vector3& posToCheck) const;

private:
    class Attempt;

    const CellGrid<bool>& roads_;
    const CellGrid<bool>& ladders_;
    std::array<int, kPropKinds> variants_;
    GroundProbe& probe_;
};

}  // namespace game
