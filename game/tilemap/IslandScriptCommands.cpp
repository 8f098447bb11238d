#include "game/tilemap/IslandScriptCommands.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/ScriptCommands.h"
#include "engine/automation/Steering.h"
#include "engine/math/Vector3.h"
#include "engine/scene/World.h"

#include "game/tilemap/IslandWay.h"
#include "game/tilemap/TESSARO_TilesMapGenerator.h"

namespace game {
namespace {

using engine::Steering;
using engine::Vector3;

constexpr float kDefaultReach = 0.5f;
// How close to a corner of the road counts as there, so the character turns onto the next leg.
constexpr float kAtCorner = 0.4f;

// The cells of the island that stands now, where they are in the world, and which standable cell
// is nearest a point.
class IslandMap {
public:
    // Nothing when no island stands or its start point is missing.
    static std::optional<IslandMap> ofTheIslandNow() {
        for (TESSARO_TilesMapGenerator* generator :
             engine::World::current().findAllComponents<TESSARO_TilesMapGenerator>(false)) {
            if (generator->islandReady()) {
                return of(*generator);
            }
        }
        return std::nullopt;
    }

    const WalkableCells& cells() const { return cells_; }
    Vector3 centre(Cell cell) const { return centres_.get(cell) + offset_; }

    Cell nearest(const Vector3& point) const {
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

private:
    // The pieces' planned positions are those the island was built at (ground tiles beside the
    // generator's map position); the start point's spawned copy tells how far the island has been
    // moved since (centred on its root).
    static std::optional<IslandMap> of(const TESSARO_TilesMapGenerator& generator) {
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
        const std::string startName = generator.startTile->name() + "(Clone)";
        for (std::size_t i = 0; plannedStart && i < root->transform().childCount(); ++i) {
            const engine::GameObject* piece = root->transform().child(i)->gameObject();
            if (piece->name() == startName) {
                map.offset_ = piece->transform().position() - *plannedStart;
                map.blockLogs(generator, *root);
                map.closeFences(generator, *root);
                return map;
            }
        }
        return std::nullopt;
    }

    void placePiece(const PlacedPiece& piece, const Vector3& mapPosition) {
        switch (piece.kind) {
            case PieceKind::GroundTile:
                cells_.ground.set(piece.cell, true);
                centres_.set(piece.cell,
                             piece.position - Vector3{mapPosition.x, 0.0f, mapPosition.z});
                return;
            case PieceKind::Ladder:
                return;
            default:
                centres_.set(piece.cell, piece.position);
                return;
        }
    }

    // Logs lie across the grass as walls do.
    void blockLogs(const TESSARO_TilesMapGenerator& generator, const engine::GameObject& root) {
        for (const engine::TemplateRef& log : generator.logsPrefabs) {
            if (!log) {
                continue;
            }
            const std::string name = log->name() + "(Clone)";
            for (std::size_t i = 0; i < root.transform().childCount(); ++i) {
                const engine::GameObject* prop = root.transform().child(i)->gameObject();
                if (prop->name() == name) {
                    cells_.ground.set(nearest(prop->transform().position()), false);
                }
            }
        }
    }

    // A straight road's fences (its children 1 and 2, shown where the island drew them) close
    // the side of its cell they stand on.
    void closeFences(const TESSARO_TilesMapGenerator& generator, const engine::GameObject& root) {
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
                    cells_.fences.set(
                        cell, cells_.fences.get(cell) | sideOf(post.position() - road.position()));
                }
            }
        }
    }

    static int sideOf(const Vector3& offset) {
        if (std::abs(offset.x) >= std::abs(offset.z)) {
            return offset.x > 0.0f ? kFenceEast : kFenceWest;
        }
        return offset.z > 0.0f ? kFenceNorth : kFenceSouth;
    }

    WalkableCells cells_;
    CellGrid<Vector3> centres_;
    Vector3 offset_;
};

class RoadWalk : public engine::ScriptAction {
public:
    RoadWalk(std::string target, float reach) : target_(std::move(target)), reach_(reach) {}

    bool waits() const override { return true; }

    void start(engine::ScriptRun&) override {
        aims_.clear();
        next_ = 0;
        characterSeen_ = false;
    }

    Outcome poll(engine::ScriptRun& run) override {
        engine::GameObject* character = run.characterUnderControl();
        if (characterSeen_ && character == nullptr) {
            Steering::letGo();  // the character left the scene (an exit): it got there
            return {};
        }
        if (character == nullptr) {
            return {true, "no character is under control"};
        }
        engine::GameObject* target = engine::World::current().find(target_);
        if (target == nullptr) {
            return {true, "no active object named \"" + target_ + "\""};
        }
        const Vector3 at = character->transform().position();
        if (!characterSeen_) {
            characterSeen_ = true;
            if (std::optional<std::string> failure =
                    planTheWay(at, target->transform().position())) {
                return {true, failure};
            }
        }
        lastDistance_ = Steering::groundDistance(at, target->transform().position());
        if (lastDistance_ <= reach_) {
            Steering::letGo();
            return {};
        }
        while (next_ < aims_.size() && Steering::groundDistance(at, aims_[next_]) <= kAtCorner) {
            ++next_;
        }
        Steering::holdStickTowards(
            *character, next_ < aims_.size() ? aims_[next_] : target->transform().position());
        return {false, {}};
    }

    std::string progress() const override {
        return "the character is " + Steering::metres(lastDistance_) + " away, within " +
               Steering::metres(reach_) + " was asked, at corner " + std::to_string(next_) +
               " of " + std::to_string(aims_.size());
    }

private:
    std::optional<std::string> planTheWay(const Vector3& from, const Vector3& to) {
        const std::optional<IslandMap> map = IslandMap::ofTheIslandNow();
        if (!map) {
            return "no island stands";
        }
        const Cell start = map->nearest(from);
        const Cell end = map->nearest(to);
        const std::vector<Cell> turns = wayAcross(map->cells(), start, end);
        if (turns.empty()) {
            return "no way joins cell " + std::to_string(start.x) + "," + std::to_string(start.z) +
                   " to cell " + std::to_string(end.x) + "," + std::to_string(end.z);
        }
        for (const Cell& turn : turns) {
            aims_.push_back(map->centre(turn));
        }
        return std::nullopt;
    }

    std::string target_;
    float reach_;
    std::vector<Vector3> aims_;   // the corners of the way, in order, on the ground
    std::size_t next_ = 0;        // the corner being walked to
    bool characterSeen_ = false;  // there was a character when the walk began
    float lastDistance_ = 0.0f;   // from the character to the target at the last look
};

std::unique_ptr<engine::ScriptAction> parseRoadWalk(engine::ScriptLine& rest, std::string& fault) {
    fault = "expects \"walk-road [within R] NAME\"";
    float reach = kDefaultReach;
    if (!rest.within(reach) || rest.atEnd()) {
        return nullptr;
    }
    return std::make_unique<RoadWalk>(std::string(rest.rest()), reach);
}

}  // namespace

void addIslandScriptCommands(engine::ScriptCommands& commands) {
    commands.add("walk-road", parseRoadWalk);
}

}  // namespace game
