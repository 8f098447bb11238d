#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

#include "game/tilemap/CellGrid.h"
#include "game/tilemap/GeneratorParametr.h"
#include "game/tilemap/IslandPlan.h"
#include "game/tilemap/PropFilling.h"

namespace game {

// Builds a square low-poly island of tile pieces: holes, hills, points of interest joined by
// L-shaped roads with bridges and fences, ladders and a ground tile on every solid cell, then
// dresses it with props and lets the scaling reveal (if the scene has one) grow it into view.
// Each run replaces the previous island. Started by StartGenerator or by setting TapToGenerate.
class TESSARO_TilesMapGenerator : public engine::Behaviour {
    ENGINE_COMPONENT(TESSARO_TilesMapGenerator);

public:
    std::vector<engine::TemplateRef> tiles;
    std::string mapName;
    engine::Vector3 mapPosition;
    int mapSize = 0;
    GeneratorParametr holesCount = GeneratorParametr::None;
    GeneratorParametr holesSizes = GeneratorParametr::None;
    GeneratorParametr heightsCount = GeneratorParametr::None;
    GeneratorParametr heightsSizes = GeneratorParametr::None;
    GeneratorParametr maxHeight = GeneratorParametr::None;
    EnableDisable heightSmoothing = EnableDisable::Enabled;
    GeneratorParametr additionalFilling = GeneratorParametr::None;
    std::vector<engine::TemplateRef> treesPrefabs;
    std::vector<engine::TemplateRef> littleStonesPrefabs;
    std::vector<engine::TemplateRef> bigStonesPrefabs;
    std::vector<engine::TemplateRef> bushsPrefabs;
    std::vector<engine::TemplateRef> grassPrefabs;
    std::vector<engine::TemplateRef> branchsPrefabs;
    std::vector<engine::TemplateRef> logsPrefabs;
    EnableDisable contentOnMap = EnableDisable::Enabled;
    int poiCount = 0;
    engine::TemplateRef startTile;
    engine::TemplateRef endTile;
    std::vector<engine::TemplateRef> interestPointTiles;
    EnableDisable roads = EnableDisable::Enabled;
    int roadsBetweenPOI = 0;
    int roadsFilling = 0;
    int roadsFenceChance = 0;
    engine::TemplateRef roadStraight;
    engine::TemplateRef roadRotate;
    engine::TemplateRef roadCrossroad;
    engine::TemplateRef roadTriple;
    engine::TemplateRef roadEnd;
    std::vector<engine::TemplateRef> roadBridges;
    EnableDisable ladders = EnableDisable::Enabled;
    int laddersChance = 0;
    std::vector<engine::TemplateRef> laddersTiles;
    bool TapToGenerate = false;

    // The current island: its root, its road cells (points of interest included, after
    // thinning) and its ladder cells.
    engine::Ref<engine::GameObject> lastMap;
    CellGrid<bool> lastRoadsMap;
    CellGrid<bool> lastLaddersMap;

    // Starts a new island (NewMap).
    void StartGenerator();
    // Plans one island from its arguments alone and makes its empty root, the last island's now
    // (NewMap spawns the planned pieces under it). Bad arguments or a missing template plan
    // nothing and log why.
    void GenerateMap(const std::string& _mapName, const engine::Vector3& _mapPos, int _mapSize,
                     GeneratorParametr _holesCount, GeneratorParametr _holesSizes,
                     GeneratorParametr _heightsCount, GeneratorParametr _heightsSizes,
                     GeneratorParametr _maxHeight, EnableDisable _heightSmoothing,
                     EnableDisable _POIs, int _POIsCount, EnableDisable _roads, int _roadsFilling,
                     int _roadsFenceChance, int _roadsBetweenPOI, EnableDisable _ladders,
                     int _laddersChance);
    // The pieces of the last island as planned, in spawn order.
    const IslandPlan& lastPlan() const { return lastPlan_; }
    // The last island is built, dressed, centred and (with a reveal) growing: the run that made
    // it has finished. False from the start of a run until then.
    bool islandReady() const { return ready_ && lastMap; }

protected:
    void fixedUpdate() override;

private:
    // Waits for the reveal to shrink the old island away, replaces it, fills the new one,
    // reveals it and centres it on its root.
    engine::Routine NewMap();
    // Plans the props that dress the last island, probing its real colliders: none on a fault
    // (logged).
    std::vector<PlacedProp> AdditionalFilling(GeneratorParametr _additionalFilling, int sizeOfMap);
    // Runs spawn on the last island's root and hides what it spawned while a reveal is to grow
    // the island.
    void spawnHidden(const std::function<void(engine::GameObject& root)>& spawn);
    // Whether the last island's start point and end point are joined by a way a character walks.
    bool startJoinsEnd() const;
    // How many islands NewMap grows at most before it keeps one whose ends are not joined.
    static constexpr int kMostAttempts = 8;

    // How much of an island one frame spawns.
    static constexpr std::size_t kPiecesAFrame = 500;
    static constexpr std::size_t kPropsAFrame = 2000;
    void setMeshRenderersEnabled(bool enabled);

    engine::TemplateRef pieceTemplate(PieceKind kind, int variant) const;
    const std::vector<engine::TemplateRef>& propTemplates(PropKind kind) const;
    std::string owner() const;

    IslandPlan lastPlan_;
    bool ready_ = false;
};

}  // namespace game
