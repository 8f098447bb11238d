/*
 * Turns a finished plan and a list of props into live objects under one root. missingPiece and
 * missingProp make the same template lookups as the spawning calls, so a caller can run them first
 * and learn what is lacking before anything is created. makeRoot then supplies the parent, and
 * spawnPieces and spawnProps fill it by index range. Nothing is kept here between calls: the
 * caller holds the range and the set of templates already reported.
 */
#include "game/tilemap/IslandSpawner.h"

#include <algorithm>
#include <set>

#include "engine/assets/SceneBuilder.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Quaternion;

// Child index of a part the generator changes, or null (logged once per template).
engine::Transform* partOf(GameObject& piece, std::size_t index, const char* what,
                          const std::string& owner, std::set<std::string>& reported) {
    if (index < piece.transform().childCount()) {
        return piece.transform().child(index);
    }
    // The set is keyed by the piece's name alone, so a straight road lacking both fence children
    // logs just the first one asked for.
    if (reported.insert(piece.name()).second) {
        engine::Log::error(owner + ": the template of \"" + piece.name() + "\" has no child " +
                           std::to_string(index) + " (" + what + "); it is left as it is");
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> IslandSpawner::missingPiece(const IslandPlan& plan,
                                                       const PieceTemplates& templates) {
    for (const PlacedPiece& piece : plan.pieces) {
        if (!templates(piece.kind, piece.variant)) {
            // Stops at the first gap. The entry is named only above 0: variant 2 adds " at entry
            // 2", variant 0 gives the field alone.
            return std::string(pieceField(piece.kind)) + " has no template" +
                   (piece.variant > 0 ? " at entry " + std::to_string(piece.variant) : "") +
                   " for the " + std::string(pieceKindName(piece.kind)) + " at cell (" +
                   std::to_string(piece.cell.x) + ", " + std::to_string(piece.cell.z) + ")";
        }
    }
    return std::nullopt;
}

std::optional<std::string> IslandSpawner::missingProp(const std::vector<PlacedProp>& props,
                                                      const PropTemplates& templates) {
    for (const PlacedProp& prop : props) {
        if (!templates(prop.kind, prop.variant)) {
            return std::string(propField(prop.kind)) + " has no template at entry " +
                   std::to_string(prop.variant);
        }
    }
    return std::nullopt;
}

GameObject* IslandSpawner::makeRoot(const std::string& name, const engine::Vector3& position) {
    GameObject* root = engine::World::current().createObject(name);
    root->transform().setPosition(position);
    return root;
}

void IslandSpawner::spawnPieces(GameObject& root, const IslandPlan& plan, std::size_t first,
                                std::size_t end, const PieceTemplates& templates,
                                const std::string& owner, std::set<std::string>& reported) {
    // The end is clipped to the list, so a caller can advance by a fixed stride: with 25 pieces,
    // the range 20 to 30 spawns 20 to 24, and a range starting at 25 spawns nothing.
    for (std::size_t i = first; i < std::min(end, plan.pieces.size()); ++i) {
        const PlacedPiece& piece = plan.pieces[i];
        const engine::TemplateRef source = templates(piece.kind, piece.variant);
        GameObject* spawned =
            piece.yaw
                ? engine::instantiate(source, piece.position,
                                      Quaternion::euler(0.0f, *piece.yaw, 0.0f), &root.transform())
                : engine::instantiate(source, &root.transform());
        if (spawned == nullptr) {
            continue;  // instantiate logged why
        }
        // The overload used without a yaw takes no position, so it is set here and the rotation
        // stays untouched.
        if (!piece.yaw) {
            spawned->transform().setPosition(piece.position);
        }
        // Scale and position belong together, since scaling works about the child's own origin. By
        // the figures in PieceBodies.cpp, a drop of 2 steps gives scale 3.4 and a shift of -1.4:
        // the top stays near 0.58 while the bottom reaches about -5.08.
        if (piece.stretchesColumn()) {
            if (engine::Transform* column = partOf(*spawned, 1, "the column", owner, reported)) {
                column->setLocalScale(piece.columnScale());
                column->setLocalPosition(piece.columnPosition());
            }
        }
        if (piece.kind == PieceKind::RoadStraight) {
            for (std::size_t side = 0; side < 2; ++side) {
                if (!piece.fences[side]) {
                    continue;  // fences are inactive in the template
                }
                // Child 0 is not a fence, hence the offset: fences[0] switches on child 1 and
                // fences[1] child 2.
                if (engine::Transform* fence =
                        partOf(*spawned, side + 1, "a fence", owner, reported)) {
                    fence->gameObject()->setActive(true);
                }
            }
        }
    }
}

void IslandSpawner::spawnProps(GameObject& root, const std::vector<PlacedProp>& props,
                               std::size_t first, std::size_t end, const PropTemplates& templates) {
    for (std::size_t i = first; i < std::min(end, props.size()); ++i) {
        const PlacedProp& prop = props[i];
        GameObject* spawned = engine::instantiate(templates(prop.kind, prop.variant), prop.position,
                                                  Quaternion::identity(), &root.transform());
        // A prop that failed to spawn is skipped and the rest still follow.
        if (spawned != nullptr) {
            spawned->transform().setEulerAngles(prop.eulerAngles);
        }
    }
}

}  // namespace game
