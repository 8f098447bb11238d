#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/EngineContext.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

#include "game/tilemap/FieldProbe.h"
#include "game/tilemap/IslandGenerator.h"
#include "game/tilemap/PieceBodies.h"
#include "game/tilemap/ProbeField.h"
#include "game/tilemap/RayCastProbe.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

// A world with the engine's physics, for ray casts.
struct PhysicsOnly {
    engine::EngineContext context;
};

void expectSameAnswer(const std::optional<ProbeField::Hit>& fast,
                      const std::optional<ProbeField::Hit>& cast, float x, float z,
                      float tolerance = 1e-5f) {
    ASSERT_EQ(fast.has_value(), cast.has_value()) << "probe at " << x << ", " << z;
    if (fast) {
        EXPECT_EQ(fast->tile, cast->tile) << "probe at " << x << ", " << z;
        EXPECT_EQ(fast->point.x, cast->point.x);
        EXPECT_EQ(fast->point.z, cast->point.z);
        EXPECT_NEAR(fast->point.y, cast->point.y, tolerance) << "probe at " << x << ", " << z;
    }
}

PieceBody ladderSteps() {
    PlacedPiece ladder;
    ladder.kind = PieceKind::Ladder;
    return PieceBody::of(ladder);
}

// Single shapes where a ray cast has an answer worth pinning: boxes turned about the vertical
// axis (a tile a quarter round, a log at any yaw, steps on child objects), a sphere, a ray
// starting inside a shape, a top exactly at the ray's origin. The sweep avoids exact collider
// edges, where the physics world's answer depends on its broadphase. Tilted boxes and capsules
// are left out: the physics world's ray test reports hits up to 0.2 units beside tilted boxes
// and strays by up to a unit from capsules, so the island's built-in layouts use neither.
TEST(ProbeFieldTest, ShapesAnswerAsTheRayCastDoes) {
    struct Case {
        const char* what;
        PieceBody body;
        Vector3 position;
        Quaternion rotation;
        float tolerance;
    };
    const auto box = [](Vector3 center, Vector3 size) {
        return ColliderSpec{ProbeShape::Kind::Box, center, size, 0.5f, 2.0f};
    };
    const Case cases[] = {
        {"flat tile",
         {"Tile", {box({0, 0, 0}, {2, 2, 2})}, {}},
         {1, 0, 1},
         Quaternion::identity(),
         1e-5f},
        {"tile turned a quarter",
         {"Tile", {box({0, 0, 0}, {2, 2, 2})}, {}},
         {1, 4, 1},
         Quaternion::euler(0, 90, 0),
         1e-5f},
        {"log at a yaw",
         {"Log", {box({0, 0.25f, 0}, {1.6f, 0.5f, 0.5f})}, {}},
         {0, 1, 0},
         Quaternion::euler(0, 33.3f, 0),
         1e-5f},
        {"steps on children", ladderSteps(), {0, 2, 0}, Quaternion::euler(0, -90, 0), 1e-5f},
        {"sphere",
         {"Stone", {{ProbeShape::Kind::Sphere, {0, 0.2f, 0}, {}, 0.8f, 2}}, {}},
         {0, 1, 0},
         Quaternion::identity(),
         2e-4f},
        {"ray starts inside",
         {"Tile", {box({0, 0, 0}, {2, 2, 2})}, {}},
         {0, 14.5f, 0},
         Quaternion::identity(),
         1e-5f},
        {"top at the ray's origin",
         {"Tile", {box({0, 0, 0}, {2, 2, 2})}, {}},
         {0, 14, 0},
         Quaternion::identity(),
         1e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsOnly physics;
        RayCastProbe::spawnBody(c.body, c.position, c.rotation);
        ProbeField field(-4, -4, 4, 4);
        std::vector<ProbeShape> shapes;
        c.body.addShapes(c.position, c.rotation, shapes);
        for (const ProbeShape& shape : shapes) {
            field.add(shape);
        }
        for (float x = -2.4937f; x <= 3.0f; x += 0.1371f) {
            for (float z = -2.4891f; z <= 3.0f; z += 0.1293f) {
                expectSameAnswer(field.firstHit(x, z), RayCastProbe::cast(x, z), x, z, c.tolerance);
            }
        }
    }
}

struct Filled {
    IslandPlan plan;
    std::vector<PlacedProp> props;
};

// Builds and fills the island of seed, probing with the probe makeProbe returns.
template <class MakeProbe>
Filled buildAndFill(std::uint64_t seed, const IslandSettings& settings, MakeProbe makeProbe) {
    engine::Random::seed(seed);
    IslandGenerator::Result built = IslandGenerator::generate(settings, {});
    EXPECT_TRUE(built.ok()) << built.error.value_or("");
    const std::optional<FillingValues> values =
        FillingValues::resolve(GeneratorParametr::High, settings.mapSize);
    auto probe = makeProbe(built.plan, *values);
    PropFilling filling(built.plan.roads, built.plan.ladders, {1, 1, 1, 1, 1, 1, 1}, *probe);
    PropFilling::Result dressed = filling.run(*values);
    EXPECT_TRUE(dressed.ok());
    return {std::move(built.plan), std::move(dressed.props)};
}

// The filling's own probes, answered by the fast field and by ray casts against the island's
// colliders in the physics world (props spawned there as they are placed): the same props in
// the same places, seed after seed. Any answer that differed would shift every later draw.
TEST(ProbeFieldTest, FillingPlacesTheSamePropsAsWithRayCasts) {
    for (const std::uint64_t seed : {3u, 11u, 42u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const IslandSettings settings = IslandSettings::everyFeature(30);
        const Filled fast =
            buildAndFill(seed, settings, [](const IslandPlan& plan, const FillingValues& values) {
                return std::make_unique<FieldProbe>(FieldProbe::builtIn(plan, values));
            });
        PhysicsOnly physics;
        const Filled cast =
            buildAndFill(seed, settings, [](const IslandPlan& plan, const FillingValues&) {
                RayCastProbe::spawnPlan(plan);
                return std::make_unique<RayCastProbe>();
            });
        ASSERT_GT(fast.props.size(), 100u);
        ASSERT_EQ(fast.props.size(), cast.props.size());
        for (std::size_t i = 0; i < fast.props.size(); ++i) {
            const PlacedProp& a = fast.props[i];
            const PlacedProp& b = cast.props[i];
            ASSERT_EQ(a.kind, b.kind) << "prop " << i;
            EXPECT_EQ(a.position.x, b.position.x);
            EXPECT_EQ(a.position.z, b.position.z);
            EXPECT_NEAR(a.position.y, b.position.y, 1e-5f);
            EXPECT_EQ(a.eulerAngles.x, b.eulerAngles.x);
            EXPECT_EQ(a.eulerAngles.y, b.eulerAngles.y);
        }
        // Beyond the filling's own probes: a dense sweep of the dressed island, props included.
        FieldProbe field =
            FieldProbe::builtIn(fast.plan, *FillingValues::resolve(GeneratorParametr::Low, 30));
        for (const PlacedProp& prop : fast.props) {
            field.placed(prop);
        }
        for (float x = -2.98765f; x < 62.0f; x += 0.3712f) {
            for (float z = -2.97531f; z < 62.0f; z += 0.4109f) {
                expectSameAnswer(field.field().firstHit(x, z), RayCastProbe::cast(x, z), x, z);
            }
        }
    }
}

}  // namespace
}  // namespace game
