#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/TemplateRef.h"
#include "engine/scene/GameObject.h"

#include "game/tilemap/IslandPlan.h"
#include "game/tilemap/PropFilling.h"

namespace game {

// Spawns a plan's pieces and a filling's props from the generator's templates, in their order,
// as children of the island's root.
class IslandSpawner {
public:
    using PieceTemplates = std::function<engine::TemplateRef(PieceKind, int variant)>;
    using PropTemplates = std::function<engine::TemplateRef(PropKind, int variant)>;

    // Why the plan cannot be spawned (a template it needs is missing, its field named).
    static std::optional<std::string> missingPiece(const IslandPlan& plan,
                                                   const PieceTemplates& templates);
    static std::optional<std::string> missingProp(const std::vector<PlacedProp>& props,
                                                  const PropTemplates& templates);

    // A new root object named name at position, holding the plan's pieces: ground tiles with
    // their column (child 1) stretched to the base, straight roads with the fences drawn (children
    // 1 and 2, inactive in the template) switched on, points without a yaw in their template's
    // rotation. owner names the spawning component in errors about templates without those
    // children.
    static engine::GameObject* spawnIsland(const std::string& name, const engine::Vector3& position,
                                           const IslandPlan& plan, const PieceTemplates& templates,
                                           const std::string& owner);
    // Each prop at its position with no rotation under root, then turned to its angles.
    static void spawnProps(engine::GameObject& root, const std::vector<PlacedProp>& props,
                           const PropTemplates& templates);
};

}  // namespace game
