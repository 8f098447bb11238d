/*
 * Runs the generator component in a game world and holds the island it spawns against the one the
 * tilemap tool computes from the same fields and seed. The fixture writes a template file for each
 * kind of piece and prop, with the collider layout the tool assumes, and the generator's fields
 * refer to those files by name. Both sides draw from one global random source, so it is seeded
 * anew right before each of them and the calls must follow in the same order. The other tests
 * follow an island through growing, merging and shrinking, and check that a missing template stops
 * the build.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"

#include "game/tilemap/FieldProbe.h"
#include "game/tilemap/IslandGenerator.h"
#include "game/tilemap/PieceBodies.h"
#include "game/tilemap/RayCastProbe.h"
#include "game/tilemap/SceneProbeShapes.h"
#include "game/tilemap/TESSARO_ScalerSystem.h"
#include "game/tilemap/TESSARO_TilesMapGenerator.h"

#include "tests/game/GameWorldFixture.h"

namespace game {
namespace {

using engine::Json;
using engine::Vector3;
namespace fs = std::filesystem;

Json vector(const Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}

// Writes each spec as a box from its size and centre without looking at its kind, so it suits
// layouts made of boxes.
Json collidersJson(const std::vector<ColliderSpec>& colliders) {
    Json list = Json::array();
    for (const ColliderSpec& c : colliders) {
        list.push_back(
            {{"type", "BoxCollider"}, {"size", vector(c.size)}, {"center", vector(c.center)}});
    }
    return list;
}

// A template with the built-in collider layout of a piece or prop, and a mesh to draw.
Json templateOf(const PieceBody& body, const Vector3& scale = {1, 1, 1}) {
    Json components = collidersJson(body.colliders);
    components.push_back({{"type", "MeshRenderer"}, {"mesh", "box"}});
    Json children = Json::array();
    // The children keep their order from the layout: the island test finds a stretched piece's
    // column as child 1.
    for (const BodyPart& part : body.children) {
        children.push_back({{"name", part.name},
                            {"active", part.active},
                            {"position", vector(part.localPosition)},
                            {"rotation", vector(part.localRotation.eulerAngles())},
                            {"scale", vector(part.localScale)},
                            {"components", collidersJson(part.colliders)}});
    }
    // Spawned objects carry "(Clone)" after the template's name, and so do the layouts:
    // "Tree(Clone)" becomes "Tree". A name without the suffix stays whole, since find then returns
    // npos.
    const std::string name = body.name.substr(0, body.name.find("(Clone)"));
    return {{"name", name},
            {"scale", vector(scale)},
            {"components", components},
            {"children", children}};
}

// Gives a piece with only its kind set and the rest at its defaults, which is what the unstretched
// template layout is made from.
PlacedPiece pieceOf(PieceKind kind) {
    PlacedPiece piece;
    piece.kind = kind;
    return piece;
}

// A generator scene over templates with the built-in layouts (so that the game's island can be
// held against the tilemap tool's), every feature on.
class TilesMapGeneratorTest : public testing::GameWorldFixture {
protected:
    // Fills the content folder and returns its path. Each file is named after its template, so the
    // names in generatorFields must match the names that PieceBody gives.
    std::string prepareContent() override {
        const fs::path templates = testFolder / "content" / "templates";
        fs::create_directories(templates);
        const auto write = [&](const PieceBody& body, const Vector3& scale = {1, 1, 1}) {
            const Json data = templateOf(body, scale);
            std::ofstream(templates / (data["name"].get<std::string>() + ".json")) << data.dump();
        };
        // Casting the index to the enum relies on the kinds being numbered from 0 without gaps.
        for (int k = 0; k < kPieceKinds; ++k) {
            write(PieceBody::of(pieceOf(static_cast<PieceKind>(k))));
        }
        for (int k = 0; k < kPropKinds; ++k) {
            const auto kind = static_cast<PropKind>(k);
            // A scaled tree: each piece returns to its own full scale.
            write(PieceBody::of(kind),
                  kind == PropKind::Tree ? Vector3{1.5f, 1.5f, 1.5f} : Vector3{1, 1, 1});
        }
        return (testFolder / "content").string();
    }

    // Each prefab list has a single entry, so the choice within a list cannot change which
    // template is spawned. The island test repeats the map size of 20 and the Medium filling by
    // hand, so a change to either here has to be made there too.
    static Json generatorFields() {
        return {{"type", "TESSARO_TilesMapGenerator"},
                {"tiles", {"GroundTile"}},
                {"mapName", "Island"},
                {"mapPosition", {0, 0, 0}},
                {"mapSize", 20},
                {"holesCount", "Low"},
                {"holesSizes", "Low"},
                {"heightsCount", "Medium"},
                {"heightsSizes", "Low"},
                {"maxHeight", "Medium"},
                {"heightSmoothing", "Enabled"},
                {"additionalFilling", "Medium"},
                {"treesPrefabs", {"Tree"}},
                {"littleStonesPrefabs", {"LittleStone"}},
                {"bigStonesPrefabs", {"BigStone"}},
                {"bushsPrefabs", {"Bush"}},
                {"grassPrefabs", {"Grass"}},
                {"branchsPrefabs", {"Branch"}},
                {"logsPrefabs", {"Log"}},
                {"contentOnMap", "Enabled"},
                {"poiCount", 3},
                {"startTile", "StartPoint"},
                {"endTile", "EndPoint"},
                {"interestPointTiles", {"SpecialPoint"}},
                {"roads", "Enabled"},
                {"roadsBetweenPOI", 50},
                {"roadsFilling", 80},
                {"roadsFenceChance", 50},
                {"roadStraight", "RoadStraight"},
                {"roadRotate", "RoadRotate"},
                {"roadCrossroad", "RoadCrossroad"},
                {"roadTriple", "RoadTriple"},
                {"roadEnd", "RoadEnd"},
                {"roadBridges", {"Bridge"}},
                {"ladders", "Enabled"},
                {"laddersChance", 60},
                {"laddersTiles", {"Ladder"}}};
    }

    // Adopts the generator, and the reveal if asked for, in one call, so both are in the world
    // before the first frame runs.
    TESSARO_TilesMapGenerator* placeGenerator(const Json& fields, bool withReveal) {
        Json objects = Json::array({{{"name", "Generator"}, {"components", {fields}}}});
        if (withReveal) {
            objects.push_back(
                {{"name", "Reveal"}, {"components", {{{"type", "TESSARO_ScalerSystem"}}}}});
        }
        adopt(objects.dump());
        return component<TESSARO_TilesMapGenerator>("Generator");
    }

    // Copies the fields that shape the island's plan. A field left out would keep its default on
    // the tool's side and the two islands would drift apart. The filling level is not part of
    // these settings; it goes through FillingValues.
    static IslandSettings settingsOf(const TESSARO_TilesMapGenerator& g) {
        IslandSettings s;
        s.mapName = g.mapName;
        s.mapPosition = g.mapPosition;
        s.mapSize = g.mapSize;
        s.holesCount = g.holesCount;
        s.holesSizes = g.holesSizes;
        s.heightsCount = g.heightsCount;
        s.heightsSizes = g.heightsSizes;
        s.maxHeight = g.maxHeight;
        s.heightSmoothing = g.heightSmoothing;
        s.contentOnMap = g.contentOnMap;
        s.poiCount = g.poiCount;
        s.roads = g.roads;
        s.roadsFilling = g.roadsFilling;
        s.roadsFenceChance = g.roadsFenceChance;
        s.roadsBetweenPOI = g.roadsBetweenPOI;
        s.ladders = g.ladders;
        s.laddersChance = g.laddersChance;
        return s;
    }
};

// Without a reveal the island stands once the generator says it is ready (a few frames later:
// it is spawned a stretch a frame), dressed and centred: the same pieces and props, in the same
// places, as the tool builds from the same fields and seed, and the probes of its real colliders
// answer as ray casts do.
TEST_F(TilesMapGeneratorTest, BuildsTheToolsIslandAndProbesItsRealColliders) {
    TESSARO_TilesMapGenerator* generator = placeGenerator(generatorFields(), false);
    // Nothing that draws a random number may come between this seed and the start, or the island
    // would no longer match the one built below.
    engine::Random::seed(21);
    generator->StartGenerator();
    for (int frame = 0; frame < 10 && !generator->islandReady(); ++frame) {
        frames(1);
    }
    ASSERT_TRUE(generator->islandReady());
    engine::GameObject* island = generator->lastMap.get();
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->name(), "Island");

    // The same seed again, then the plan and the filling in that order, since the filling goes on
    // with the draws that the plan leaves.
    engine::Random::seed(21);
    const IslandGenerator::Result built = IslandGenerator::generate(settingsOf(*generator), {});
    const FillingValues values = *FillingValues::resolve(GeneratorParametr::Medium, 20);
    EXPECT_TRUE(engine::Log::contains(values.logLine()));
    FieldProbe probe = FieldProbe::builtIn(built.plan, values);
    // The seven ones stand for the seven prefab lists of the generator, each with one entry.
    PropFilling filling(built.plan.roads, built.plan.ladders, {1, 1, 1, 1, 1, 1, 1}, probe);
    const PropFilling::Result dressed = filling.run(values);
    const std::vector<PlacedPiece>& pieces = built.plan.pieces;
    // The pieces come first among the children and the props after them, so child i is piece i, or
    // prop i - pieces.size() beyond the pieces.
    ASSERT_EQ(island->transform().childCount(), pieces.size() + dressed.props.size());
    ASSERT_GT(dressed.props.size(), 50u);
    // The tool's plan starts at the origin while the spawned island is centred. Twenty tiles set 2
    // units apart have centres from 0 to 38, and half of that is 19.
    const Vector3 centring{19.0f, 0.0f, 19.0f};
    for (std::size_t i = 0; i < island->transform().childCount(); ++i) {
        const engine::Transform& child = *island->transform().child(i);
        const bool piece = i < pieces.size();
        const std::string name =
            std::string(piece ? pieceKindName(pieces[i].kind)
                              : propKindName(dressed.props[i - pieces.size()].kind)) +
            "(Clone)";
        // A wrong name ends the test here, because the children would then be paired with the
        // wrong pieces and each later position would fail as well.
        ASSERT_EQ(child.gameObject()->name(), name) << "child " << i;
        const Vector3 expected =
            (piece ? pieces[i].position : dressed.props[i - pieces.size()].position) - centring;
        EXPECT_NEAR(child.position().x, expected.x, 1e-5f) << name;
        EXPECT_NEAR(child.position().y, expected.y, 1e-5f) << name;
        EXPECT_NEAR(child.position().z, expected.z, 1e-5f) << name;
        if (piece && pieces[i].stretchesColumn()) {
            EXPECT_EQ(child.child(1)->localScale(), pieces[i].columnScale());
        }
    }
    EXPECT_EQ(generator->lastRoadsMap, built.plan.roads);
    EXPECT_EQ(generator->lastLaddersMap, built.plan.ladders);

    // The field has to reach beyond the sweep below, which stays within about 21 units of the
    // centre.
    ProbeField field(-25, -25, 25, 25);
    scene_probe::addWorldColliders(*world, field);
    // The sweep begins past the island's edge at 20 units, so misses are compared as well as hits.
    // The uneven starts and steps keep the probes off exact tile edges, where two neighbouring
    // colliders could both claim the hit.
    for (float x = -21.371f; x < 21.0f; x += 0.2917f) {
        for (float z = -21.233f; z < 21.0f; z += 0.3113f) {
            const std::optional<ProbeField::Hit> fast = field.firstHit(x, z);
            const std::optional<ProbeField::Hit> cast = RayCastProbe::cast(x, z);
            ASSERT_EQ(fast.has_value(), cast.has_value()) << x << ", " << z;
            if (fast) {
                EXPECT_EQ(fast->tile, cast->tile) << x << ", " << z;
                EXPECT_NEAR(fast->point.y, cast->point.y, 1e-5f) << x << ", " << z;
            }
        }
    }
}

// With a reveal: the island grows in and is drawn again; a new request waits until it has
// grown, then the old island shrinks away (each piece from its own scale) before the next.
TEST_F(TilesMapGeneratorTest, RevealGrowsEachIslandAndShrinksItBeforeTheNext) {
    TESSARO_TilesMapGenerator* generator = placeGenerator(generatorFields(), true);
    TESSARO_ScalerSystem* reveal = TESSARO_ScalerSystem::Instance.get();
    ASSERT_NE(reveal, nullptr);
    // The flag is a request that the generator picks up while frames run, unlike the direct
    // StartGenerator call in the other tests.
    generator->TapToGenerate = true;
    for (int frame = 0; frame < 20 && !generator->islandReady(); ++frame) {
        frames(1);
    }
    engine::GameObject* first = generator->lastMap.get();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(reveal->mapReady());
    generator->TapToGenerate = true;  // not honoured while the island grows
    // The limit of 600 frames keeps a reveal that never finishes from hanging the test; the
    // assertion after the loop then fails.
    for (int i = 0; i < 600 && !reveal->mapReady(); ++i) {
        EXPECT_EQ(generator->lastMap.get(), first);
        frames(1);
    }
    ASSERT_TRUE(reveal->mapReady());
    // Standing, the ground tiles are drawn merged, a band of them a frame: their renderers
    // hidden, their colliders kept. The pending request waits meanwhile.
    generator->TapToGenerate = false;
    // With the request withdrawn the island stays standing, so the bands can be counted after one
    // frame and again after twenty more. A higher second count shows that the merging is spread
    // over frames.
    frames(1);
    const std::size_t firstBands = first->getComponents<engine::StaticBatch>().size();
    frames(20);
    EXPECT_LT(firstBands, first->getComponents<engine::StaticBatch>().size());
    // No frame runs between this request and the shrinking loop below, so the checks in between
    // still see the whole standing island.
    generator->TapToGenerate = true;
    int mergedTiles = 0;
    for (std::size_t i = 0; i < first->transform().childCount(); ++i) {
        engine::GameObject* piece = first->transform().child(i)->gameObject();
        // Of the names the templates give, only the ground tile's is meant to match; a new kind
        // with "Tile" in its name would be expected to merge too.
        const bool tile = piece->name().find("Tile") != std::string::npos;
        for (const engine::MeshRenderer* renderer :
             piece->getComponentsInChildren<engine::MeshRenderer>(true)) {
            EXPECT_EQ(renderer->enabled(), !tile) << piece->name();
            EXPECT_EQ(engine::StaticBatch::drawsMerged(*renderer), tile) << piece->name();
        }
        if (tile) {
            ++mergedTiles;
            for (const engine::Collider* collider :
                 piece->getComponentsInChildren<engine::Collider>(true)) {
                EXPECT_TRUE(collider->isLive()) << piece->name();
            }
        }
    }
    EXPECT_GT(mergedTiles, 0);
    engine::GameObject* tree = nullptr;
    for (std::size_t i = 0; i < first->transform().childCount(); ++i) {
        engine::GameObject* piece = first->transform().child(i)->gameObject();
        // The tree's template has a scale of 1.5, so growing must end at the piece's own scale and
        // not at 1.
        const float full = piece->name() == "Tree(Clone)" ? 1.5f : 1.0f;
        EXPECT_EQ(piece->transform().localScale(), (Vector3{full, full, full})) << piece->name();
        tree = piece->name() == "Tree(Clone)" ? piece : tree;
    }
    ASSERT_NE(tree, nullptr);
    // The old island is destroyed during the loop below, tree included. The Ref turns false then,
    // where the plain pointer would dangle.
    const engine::Ref<engine::GameObject> treeRef(tree);
    // The pending request starts the next island: the old one shrinks first.
    bool sawShrinkingTree = false;
    for (int i = 0; i < 600 && generator->lastMap.get() == first; ++i) {
        frames(1);
        if (treeRef) {
            const float scale = treeRef->transform().localScale().x;
            // Only a tree that shrinks from its own 1.5 passes through this range: at a factor of
            // 0.8 it stands at 1.2. Had the shrinking started from 1, the scale would never be
            // above 1.
            sawShrinkingTree = sawShrinkingTree || (scale > 1.0f && scale < 1.5f);
        }
    }
    EXPECT_TRUE(sawShrinkingTree);
    EXPECT_FALSE(treeRef);
    // The loop would also end on a null lastMap, so this makes sure that the next island has
    // really taken the old one's place.
    EXPECT_NE(generator->lastMap.get(), nullptr);
    // The request is used up by the island it started, so one tap does not set off another.
    EXPECT_FALSE(generator->TapToGenerate);
}

TEST_F(TilesMapGeneratorTest, AMissingTemplateBuildsNothingAndSaysWhich) {
    Json fields = generatorFields();
    // The other fields stay valid, so this one alone can stop the build.
    fields["roadStraight"] = nullptr;
    TESSARO_TilesMapGenerator* generator = placeGenerator(fields, false);
    engine::Random::seed(21);
    generator->StartGenerator();
    frames(2);
    EXPECT_EQ(generator->lastMap.get(), nullptr);
    // Searching by name also catches an island that was spawned in part without being recorded in
    // lastMap.
    EXPECT_EQ(engine::GameObject::find("Island"), nullptr);
    bool named = false;
    for (const engine::Log::Line& line : engine::Log::lines()) {
        // One error line has to carry both the field's name and "Generator"; the two spread over
        // separate lines would not count.
        named = named || (line.level == engine::Log::Level::Error &&
                          line.text.find("roadStraight") != std::string::npos &&
                          line.text.find("Generator") != std::string::npos);
    }
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace game
