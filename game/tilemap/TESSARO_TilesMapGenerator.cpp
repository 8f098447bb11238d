/*
 * Builds an island over many frames: the NewMap routine removes the old one, has GenerateMap plan
 * the new one, spawns its pieces in stretches, has AdditionalFilling plan the props, spawns those
 * and starts the reveal. The steps share lastMap, where null means there is no island to work on,
 * and the plan and cell maps that GenerateMap stores. Pieces must stand before props are planned,
 * because the filling probes their colliders. An island whose start and end are not joined is
 * destroyed and planned again, up to a fixed number of attempts.
 */
#include "game/tilemap/TESSARO_TilesMapGenerator.h"

#include <array>
#include <functional>
#include <optional>
#include <set>

#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include "game/tilemap/FieldProbe.h"
#include "game/tilemap/IslandGenerator.h"
#include "game/tilemap/IslandMap.h"
#include "game/tilemap/IslandSpawner.h"
#include "game/tilemap/SceneProbeShapes.h"
#include "game/tilemap/TESSARO_ScalerSystem.h"
#include "game/tilemap/TilemapFieldCodecs.h"

namespace game {

void TESSARO_TilesMapGenerator::describe(engine::TypeBuilder<TESSARO_TilesMapGenerator>& t) {
    using G = TESSARO_TilesMapGenerator;
    t.field("tiles", &G::tiles);
    t.field("mapName", &G::mapName);
    t.field("mapPosition", &G::mapPosition);
    t.field("mapSize", &G::mapSize);
    t.field("holesCount", &G::holesCount);
    t.field("holesSizes", &G::holesSizes);
    t.field("heightsCount", &G::heightsCount);
    t.field("heightsSizes", &G::heightsSizes);
    t.field("maxHeight", &G::maxHeight);
    t.field("heightSmoothing", &G::heightSmoothing);
    t.field("additionalFilling", &G::additionalFilling);
    t.field("treesPrefabs", &G::treesPrefabs);
    t.field("littleStonesPrefabs", &G::littleStonesPrefabs);
    t.field("bigStonesPrefabs", &G::bigStonesPrefabs);
    t.field("bushsPrefabs", &G::bushsPrefabs);
    t.field("grassPrefabs", &G::grassPrefabs);
    t.field("branchsPrefabs", &G::branchsPrefabs);
    t.field("logsPrefabs", &G::logsPrefabs);
    t.field("contentOnMap", &G::contentOnMap);
    t.field("poiCount", &G::poiCount);
    t.field("startTile", &G::startTile);
    t.field("endTile", &G::endTile);
    t.field("interestPointTiles", &G::interestPointTiles);
    t.field("roads", &G::roads);
    t.field("roadsBetweenPOI", &G::roadsBetweenPOI);
    t.field("roadsFilling", &G::roadsFilling);
    t.field("roadsFenceChance", &G::roadsFenceChance);
    t.field("roadStraight", &G::roadStraight);
    t.field("roadRotate", &G::roadRotate);
    t.field("roadCrossroad", &G::roadCrossroad);
    t.field("roadTriple", &G::roadTriple);
    t.field("roadEnd", &G::roadEnd);
    t.field("roadBridges", &G::roadBridges);
    t.field("ladders", &G::ladders);
    t.field("laddersChance", &G::laddersChance);
    t.field("laddersTiles", &G::laddersTiles);
    t.field("TapToGenerate", &G::TapToGenerate);
    t.method("StartGenerator", &G::StartGenerator);
}

// A tap is a request that stays set until the reveal reports its map ready, or is taken at once
// when there is no reveal. The flag is cleared before the routine starts, so one tap gives one
// run.
void TESSARO_TilesMapGenerator::fixedUpdate() {
    if (!TapToGenerate) {
        return;
    }
    const TESSARO_ScalerSystem* reveal = TESSARO_ScalerSystem::Instance.get();
    if (reveal == nullptr || reveal->mapReady()) {
        TapToGenerate = false;
        startRoutine(NewMap());
    }
}

void TESSARO_TilesMapGenerator::StartGenerator() {
    startRoutine(NewMap());
}

// Each co_await hands control back to the engine, and the island or the reveal may be destroyed
// meanwhile. That is why lastMap and Instance are looked up again after a wait instead of being
// kept in a local pointer across it.
engine::Routine TESSARO_TilesMapGenerator::NewMap() {
    ready_ = false;
    if (TESSARO_ScalerSystem* reveal = TESSARO_ScalerSystem::Instance.get()) {
        reveal->ReverseScaling();
        // Instance is tested on every pass, so a reveal destroyed while shrinking ends the wait
        // instead of blocking the run.
        while (TESSARO_ScalerSystem::Instance && !TESSARO_ScalerSystem::Instance->reversed()) {
            co_await engine::WaitForSeconds(0.1f);
        }
    }
    if (engine::GameObject* old = lastMap.get()) {
        // The old island has to go before props are planned, since AdditionalFilling probes every
        // live collider in the world.
        engine::World::current().destroy(*old);
    }
    co_await engine::WaitForEndOfFrame{};
    std::vector<PlacedProp> props;
    // The generator may cut an island's only way with a ladder standing across its road: such an
    // island is grown again, as a player would ask for a new one.
    for (int attempt = 1;; ++attempt) {
        GenerateMap(mapName, mapPosition, mapSize, holesCount, holesSizes, heightsCount,
                    heightsSizes, maxHeight, heightSmoothing, contentOnMap, poiCount, roads,
                    roadsFilling, roadsFenceChance, roadsBetweenPOI, ladders, laddersChance);
        // A large island is spawned a stretch a frame, behind the reveal, so that no frame holds
        // the whole of it.
        const auto pieceTemplates = [this](PieceKind kind, int variant) {
            return pieceTemplate(kind, variant);
        };
        std::set<std::string> reported;
        // With 1200 pieces, first takes the values 0, 500 and 1000, so three frames are used and
        // the last range ends at 1500, past the plan's size. When GenerateMap has failed, lastMap
        // is null and the loop is skipped.
        for (std::size_t first = 0; lastMap && first < lastPlan_.pieces.size();
             first += kPiecesAFrame) {
            spawnHidden([&](engine::GameObject& root) {
                IslandSpawner::spawnPieces(root, lastPlan_, first, first + kPiecesAFrame,
                                           pieceTemplates, owner(), reported);
            });
            co_await engine::WaitForEndOfFrame{};
        }
        // Planned only after the last stretch of pieces, so that the probes meet the whole ground.
        // The result replaces the props of an earlier attempt.
        props = AdditionalFilling(additionalFilling, mapSize);
        const auto templates = [this](PropKind kind, int variant) {
            return propTemplates(kind)[static_cast<std::size_t>(variant)];
        };
        // The filling's probes take a frame of their own.
        for (std::size_t first = 0; lastMap && first < props.size(); first += kPropsAFrame) {
            co_await engine::WaitForEndOfFrame{};
            spawnHidden([&](engine::GameObject& root) {
                IslandSpawner::spawnProps(root, props, first, first + kPropsAFrame, templates);
            });
        }
        // Attempts count from 1, so with a limit of 8 at most seven islands are thrown away and
        // the eighth is kept without the path being tested. A null lastMap also ends the loop,
        // since trying the same settings again is not wanted after a failed plan.
        if (!lastMap || attempt == kMostAttempts || startJoinsEnd()) {
            break;
        }
        engine::Log::info("The island has no way from its start to its end: growing another");
        engine::World::current().destroy(*lastMap.get());
        co_await engine::WaitForEndOfFrame{};
    }
    if (!props.empty()) {
        co_await engine::WaitForEndOfFrame{};  // the reveal starts on a frame of its own
    }
    // Null after a failed plan or when the island was destroyed during a wait; ready_ then stays
    // false.
    engine::GameObject* root = lastMap.get();
    if (root == nullptr) {
        co_return;
    }
    if (TESSARO_ScalerSystem* reveal = TESSARO_ScalerSystem::Instance.get()) {
        // StartScaling comes first, so the pieces already have zero scale when their renderers are
        // turned on and nothing shows at full size.
        reveal->StartScaling(root);
        setMeshRenderersEnabled(true);
    }
    // Centres the island on its root.
    const auto offset = static_cast<float>(mapSize - 1);
    for (std::size_t i = 0; i < root->transform().childCount(); ++i) {
        engine::Transform& piece = *root->transform().child(i);
        piece.setLocalPosition(piece.localPosition() - engine::Vector3{offset, 0.0f, offset});
    }
    ready_ = true;
}

void TESSARO_TilesMapGenerator::GenerateMap(
    const std::string& _mapName, const engine::Vector3& _mapPos, int _mapSize,
    GeneratorParametr _holesCount, GeneratorParametr _holesSizes, GeneratorParametr _heightsCount,
    GeneratorParametr _heightsSizes, GeneratorParametr _maxHeight, EnableDisable _heightSmoothing,
    EnableDisable _POIs, int _POIsCount, EnableDisable _roads, int _roadsFilling,
    int _roadsFenceChance, int _roadsBetweenPOI, EnableDisable _ladders, int _laddersChance) {
    IslandSettings settings;
    settings.mapName = _mapName;
    settings.mapPosition = _mapPos;
    settings.mapSize = _mapSize;
    settings.holesCount = _holesCount;
    settings.holesSizes = _holesSizes;
    settings.heightsCount = _heightsCount;
    settings.heightsSizes = _heightsSizes;
    settings.maxHeight = _maxHeight;
    settings.heightSmoothing = _heightSmoothing;
    settings.contentOnMap = _POIs;
    settings.poiCount = _POIsCount;
    settings.roads = _roads;
    settings.roadsFilling = _roadsFilling;
    settings.roadsFenceChance = _roadsFenceChance;
    settings.roadsBetweenPOI = _roadsBetweenPOI;
    settings.ladders = _ladders;
    settings.laddersChance = _laddersChance;
    // The sizes of the lists that pieceTemplate indexes by variant: three ground tiles allow
    // variants 0 to 2. The values are matched by position, so their order must follow the
    // struct's.
    const PieceVariants variants{
        static_cast<int>(tiles.size()), static_cast<int>(interestPointTiles.size()),
        static_cast<int>(laddersTiles.size()), static_cast<int>(roadBridges.size())};
    // Cleared before planning, so that every early return leaves null, which NewMap reads as no
    // island.
    lastMap = nullptr;
    IslandGenerator::Result built = IslandGenerator::generate(settings, variants);
    const auto templates = [this](PieceKind kind, int variant) {
        return pieceTemplate(kind, variant);
    };
    std::optional<std::string> problem = built.error;
    // Templates are checked only for a plan that succeeded, and before the root is made, so a
    // missing one leaves no half-built island behind.
    if (!problem) {
        problem = IslandSpawner::missingPiece(built.plan, templates);
    }
    if (problem) {
        engine::Log::error(owner() + ": " + *problem + "; no island is built");
        return;
    }
    lastMap = IslandSpawner::makeRoot(_mapName, _mapPos);
    // Both maps are copied out before the plan they belong to is moved away below.
    lastRoadsMap = built.plan.roads;
    lastLaddersMap = built.plan.ladders;
    lastPlan_ = std::move(built.plan);
}

// Runs the prop rules against a model of the world's colliders instead of spawning anything. An
// empty result can mean that the setting resolves to no values, that there is no island, or that a
// fault was logged; NewMap treats them alike.
std::vector<PlacedProp> TESSARO_TilesMapGenerator::AdditionalFilling(
    GeneratorParametr _additionalFilling, int sizeOfMap) {
    const std::optional<FillingValues> values =
        FillingValues::resolve(_additionalFilling, sizeOfMap);
    if (!values) {
        return {};
    }
    engine::Log::info(values->logLine());
    if (!lastMap) {
        return {};
    }
    // The probes meet what a ray cast would: every live collider in the world now, and each
    // prop's colliders (read from its template) from its placement on.
    ProbeField field = FieldProbe::fieldFor(*values);
    scene_probe::addWorldColliders(engine::World::current(), field);
    // One slot per kind and variant, filled when that prop is first placed, so a template is read
    // once however often it is used. An engaged but empty body counts as read.
    std::array<std::vector<std::optional<PieceBody>>, kPropKinds> bodies;
    std::array<int, kPropKinds> counts{};
    for (int k = 0; k < kPropKinds; ++k) {
        const auto kind = static_cast<PropKind>(k);
        counts[static_cast<std::size_t>(k)] = static_cast<int>(propTemplates(kind).size());
        bodies[static_cast<std::size_t>(k)].resize(propTemplates(kind).size());
    }
    // Called for a placed prop to add its shapes to the field, so later probes meet it. It refers
    // to bodies by reference and must not outlive this call.
    FieldProbe probe(std::move(field), [&](const PlacedProp& prop, std::vector<ProbeShape>& out) {
        const engine::TemplateRef& source =
            propTemplates(prop.kind)[static_cast<std::size_t>(prop.variant)];
        std::optional<PieceBody>& body =
            bodies[static_cast<std::size_t>(prop.kind)][static_cast<std::size_t>(prop.variant)];
        if (!body && source) {
            body = scene_probe::bodyOf(*source);
        }
        if (body) {
            body->addShapes(prop.position, propRotation(prop), out);
        }
    });
    PropFilling filling(lastRoadsMap, lastLaddersMap, counts, probe);
    const PropFilling::Result dressed = filling.run(*values);
    const auto templates = [this](PropKind kind, int variant) {
        return propTemplates(kind)[static_cast<std::size_t>(variant)];
    };
    // Any problem drops the whole filling, not just the prop at fault.
    std::optional<std::string> problem = dressed.error;
    if (!problem) {
        problem = IslandSpawner::missingProp(dressed.props, templates);
    }
    if (problem) {
        engine::Log::error(owner() + ": " + *problem + "; no props are placed");
        return {};
    }
    return dressed.props;
}

// Looks for a walkable way between the first two points of interest. With fewer than two points,
// or no map to search, it answers true, because NewMap would otherwise destroy an island that
// cannot be judged.
bool TESSARO_TilesMapGenerator::startJoinsEnd() const {
    const std::vector<Cell>& points = lastPlan_.pointsOfInterest;
    const std::optional<IslandMap> map = IslandMap::of(*this);
    if (points.size() < 2 || !map) {
        return true;
    }
    return !wayAcross(map->cells(), points[0], points[1]).empty();
}

void TESSARO_TilesMapGenerator::spawnHidden(
    const std::function<void(engine::GameObject& root)>& spawn) {
    engine::GameObject* root = lastMap.get();
    if (root == nullptr) {
        return;
    }
    // Children from this index on are taken as the new ones, which relies on spawn appending to
    // the root: with 500 before and 500 added, indices 500 to 999 are hidden.
    const std::size_t before = root->transform().childCount();
    spawn(*root);
    // Without a reveal the pieces stay visible, as NewMap turns renderers back on only when it
    // starts one.
    if (TESSARO_ScalerSystem::Instance) {
        // Invisible until the reveal grows it.
        for (std::size_t i = before; i < root->transform().childCount(); ++i) {
            for (engine::MeshRenderer* renderer :
                 root->transform()
                     .child(i)
                     ->gameObject()
                     ->getComponentsInChildren<engine::MeshRenderer>(true)) {
                renderer->setEnabled(false);
            }
        }
    }
}

void TESSARO_TilesMapGenerator::setMeshRenderersEnabled(bool enabled) {
    if (engine::GameObject* root = lastMap.get()) {
        for (engine::MeshRenderer* renderer :
             root->getComponentsInChildren<engine::MeshRenderer>(true)) {
            renderer->setEnabled(enabled);
        }
    }
}

// Kinds backed by a list use variant as an index; the others have a single template and ignore it.
// Null stands for a template that is not there.
engine::TemplateRef TESSARO_TilesMapGenerator::pieceTemplate(PieceKind kind, int variant) const {
    const auto entry = [variant](const std::vector<engine::TemplateRef>& list) {
        // A negative variant becomes a huge unsigned value, so the one comparison below rejects
        // both ends: -1 yields null just as an index past the end does.
        const auto index = static_cast<std::size_t>(variant);
        return index < list.size() ? list[index] : nullptr;
    };
    switch (kind) {
        case PieceKind::GroundTile:
            return entry(tiles);
        case PieceKind::StartPoint:
            return startTile;
        case PieceKind::EndPoint:
            return endTile;
        case PieceKind::SpecialPoint:
            return entry(interestPointTiles);
        case PieceKind::RoadStraight:
            return roadStraight;
        case PieceKind::RoadRotate:
            return roadRotate;
        case PieceKind::RoadCrossroad:
            return roadCrossroad;
        case PieceKind::RoadTriple:
            return roadTriple;
        case PieceKind::RoadEnd:
            return roadEnd;
        case PieceKind::Bridge:
            return entry(roadBridges);
        case PieceKind::Ladder:
            return entry(laddersTiles);
    }
    return nullptr;
}

// Returns the component's own list, not a copy. Variants are not checked here, so callers must
// index below the sizes that AdditionalFilling passes on as counts.
const std::vector<engine::TemplateRef>& TESSARO_TilesMapGenerator::propTemplates(
    PropKind kind) const {
    switch (kind) {
        case PropKind::Tree:
            return treesPrefabs;
        case PropKind::Bush:
            return bushsPrefabs;
        case PropKind::Grass:
            return grassPrefabs;
        case PropKind::LittleStone:
            return littleStonesPrefabs;
        case PropKind::BigStone:
            return bigStonesPrefabs;
        case PropKind::Branch:
            return branchsPrefabs;
        case PropKind::Log:
            break;
    }
    // Serves logs, and also gives a kind outside the cases a valid list to refer to.
    return logsPrefabs;
}

// Names the object as well, so that messages from several generators can be told apart.
std::string TESSARO_TilesMapGenerator::owner() const {
    return "TESSARO_TilesMapGenerator on \"" + gameObject()->name() + "\"";
}

}  // namespace game
