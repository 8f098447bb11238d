#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/reflect/TemplateRef.h"
#include "engine/scene/GameObject.h"

#include "game/tilemap/IslandPlan.h"
#include "game/tilemap/PropFilling.h"

namespace game {

// Spawns a plan's pieces and a filling's props from the generator's templates, in their order,
// as children of the island's root, a stretch at a time, so that a large island can be built over
// several frames.
class IslandSpawner {
public:
    using PieceTemplates = std::function<engine::TemplateRef(PieceKind, int variant)>;
    using PropTemplates = std::function<engine::TemplateRef(PropKind, int variant)>;

    // Why the plan cannot be spawned (a template it needs is missing, its field named).
    static std::optional<std::string> missingPiece(const IslandPlan& plan,
                                                   const PieceTemplates& templates);
    static std::optional<std::string> missingProp(const std::vector<PlacedProp>& props,
                                                  const PropTemplates& templates);

    // A new empty root object for an island, named name at position.
    static engine::GameObject* makeRoot(const std::string& name, const engine::Vector3& position);
    // The plan's pieces from first up to end (or its last) under root: ground tiles with their
    // column (child 1) stretched to the base, straight roads with the fences drawn (children 1
    // and 2, inactive in the template) switched on, points without a yaw in their template's
    // rotation. owner names the spawning component in errors about templates without those
    // children, each template's once over the calls that share `reported`.
    static void spawnPieces(engine::GameObject& root, const IslandPlan& plan, std::size_t first,
                            std::size_t end, const PieceTemplates& templates,
                            const std::string& owner, std::set<std::string>& reported);
    // The props from first up to end (or the last), each at its position with no rotation under
    // root, then turned to its angles.
    static void spawnProps(engine::GameObject& root, const std::vector<PlacedProp>& props,
                           std::size_t first, std::size_t end, const PropTemplates& templates);
};

}  // namespace game
