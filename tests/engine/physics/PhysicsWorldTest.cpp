#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ColliderPair.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

class PhysicsWorldTest : public WorldFixture {
protected:
    void SetUp() override {
        registerEngineComponents();
        registerPhysicsProbe();
        WorldFixture::SetUp();
        world->addSystem(std::make_unique<PhysicsWorld>());
        open("Physics");
        PhysicsProbe::lines().clear();
    }

    GameObject& object(const std::string& name) { return *world->find(name); }
    Rigidbody& body(const std::string& name) { return *object(name).getComponent<Rigidbody>(); }

    // The two sides of one event in delivery order: the lower collider id first.
    template <class C>
    Lines bothSides(int frame, const std::string& hook, const std::string& a,
                    const std::string& b) {
        const std::string prefix = std::to_string(frame) + " ";
        Lines lines{prefix + a + " " + hook + " " + b, prefix + b + " " + hook + " " + a};
        if (idLess(object(b).getComponent<C>()->id(), object(a).getComponent<C>()->id())) {
            std::swap(lines[0], lines[1]);
        }
        return lines;
    }

    static void append(Lines& to, const Lines& more) {
        to.insert(to.end(), more.begin(), more.end());
    }
};

// The kinematic mover sweeps into the trigger and out again; the zone's probe is disabled and
// still hears every event.
TEST_F(PhysicsWorldTest, TriggerEnterStayLeaveReachDisabledBehaviours) {
    body("Mover").movePosition({0, 1, 5});
    frames(2);
    EXPECT_EQ(object("Mover").transform().position(), Vector3(0, 1, 5));
    body("Mover").movePosition({0, 1, 0});
    frames(1);

    Lines expected;
    append(expected, bothSides<Collider>(1, "onTriggerEnter", "Zone", "Mover"));
    append(expected, bothSides<Collider>(2, "onTriggerStay", "Zone", "Mover"));
    append(expected, bothSides<Collider>(3, "onTriggerExit", "Zone", "Mover"));
    EXPECT_EQ(PhysicsProbe::lines(), expected);
}

TEST_F(PhysicsWorldTest, DeactivatingOrDestroyingRaisesNoLeave) {
    Lines expected;
    append(expected, bothSides<Collider>(1, "onTriggerEnter", "Zone", "Mover"));
    append(expected, bothSides<Collider>(4, "onTriggerEnter", "Zone", "Mover"));

    GameObject& mover = object("Mover");
    body("Mover").movePosition({0, 1, 5});
    frames(1);
    mover.setActive(false);
    frames(2);
    mover.setActive(true);
    frames(1);
    world->destroyImmediate(mover);
    frames(2);
    std::erase_if(PhysicsProbe::lines(),
                  [](const std::string& line) { return line.find("Crate") != std::string::npos; });
    EXPECT_EQ(PhysicsProbe::lines(), expected);
}

// The crate falls onto the floor, then game code lifts it away: the lift takes effect in the very
// next step, ending the collision.
TEST_F(PhysicsWorldTest, CollisionBeginsOnLandingAndEndsWhenTeleportedAway) {
    auto& probe = *object("Crate").getComponent<PhysicsProbe>();
    int frame = 0;
    while (probe.collisions.empty() && frame < 50) {
        frames(1);
        ++frame;
    }
    ASSERT_EQ(PhysicsProbe::lines(),
              Lines{std::to_string(frame) + " Crate onCollisionEnter Floor"});
    const Collision& landing = probe.collisions.front();
    EXPECT_EQ(landing.gameObject, &object("Floor"));
    EXPECT_EQ(landing.rigidbody, nullptr);
    ASSERT_FALSE(landing.contacts.empty());
    EXPECT_GT(landing.contacts.front().normal.y, 0.99f);  // from the floor towards the crate
    EXPECT_LT(landing.relativeVelocity.y, 0.0f);          // the crate was coming down

    object("Crate").transform().setPosition({6, 5, 0});
    frames(1);
    EXPECT_EQ(PhysicsProbe::lines().back(),
              std::to_string(frame + 1) + " Crate onCollisionExit Floor");
    EXPECT_TRUE(probe.collisions.back().contacts.empty());
    EXPECT_NEAR(object("Crate").transform().position().y, 5.0f, 0.01f);
}

struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    QueryTriggers triggers;
    const char* expectedObject;  // nullptr: no hit
    float expectedDistance;
};

TEST_F(PhysicsWorldTest, RaycastReportsTheFirstHit) {
    const RayCase cases[] = {
        {"skips triggers",
         {0, 10, 5},
         {0, -1, 0},
         Physics::kInfinity,
         QueryTriggers::Ignore,
         "Floor",
         10.0f},
        {"hits triggers when asked",
         {0, 10, 5},
         {0, -1, 0},
         Physics::kInfinity,
         QueryTriggers::Collide,
         "Zone",
         8.0f},
        {"nearer of two", {-6, 10, 0}, {0, -2, 0}, 100.0f, QueryTriggers::Ignore, "Shelf", 6.9f},
        {"a body", {6, 10, 0}, {0, -1, 0}, 100.0f, QueryTriggers::Ignore, "Crate", 8.95f},
        {"too short", {0, 10, 5}, {0, -1, 0}, 5.0f, QueryTriggers::Ignore, nullptr, 0.0f},
        {"nothing there", {0, 10, 5}, {0, 1, 0}, 100.0f, QueryTriggers::Ignore, nullptr, 0.0f},
        {"no direction", {0, 10, 5}, {0, 0, 0}, 100.0f, QueryTriggers::Ignore, nullptr, 0.0f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::raycast(c.origin, c.direction, c.maxDistance, hit, c.triggers);
        ASSERT_EQ(found, c.expectedObject != nullptr);
        if (found) {
            EXPECT_EQ(hit.gameObject()->name(), c.expectedObject);
            EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
            EXPECT_EQ(hit.point, c.origin + c.direction.normalized() * hit.distance);
            EXPECT_EQ(hit.normal, Vector3::up());
            EXPECT_EQ(hit.rigidbody, hit.gameObject()->getComponent<Rigidbody>());
        }
    }
}

TEST_F(PhysicsWorldTest, MovingAParentMovesItsChildsColliderAtOnce) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({-6, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Shelf");
    object("Rack").transform().setPosition({-10, 0, 0});
    ASSERT_TRUE(Physics::raycast({-6, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Floor");
    ASSERT_TRUE(Physics::raycast({-10, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Shelf");
}

TEST_F(PhysicsWorldTest, ImpulsesChangeVelocityAndFrozenAxesStayUpright) {
    for (const bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        Rigidbody& crate = body("Crate");
        crate.transform().setPosition({6, 10, 0});
        crate.setVelocity(Vector3::zero());
        crate.setAngularVelocity(Vector3::zero());
        crate.setUseGravity(false);
        crate.setFreezeRotation(frozen, frozen, frozen);
        crate.addForce({0, 0, 4}, ForceMode::Impulse);  // mass 2: 2 m/s
        crate.addForceAtPosition({1, 0, 0}, {6, 10.5f, 0}, ForceMode::Impulse);
        frames(1);
        EXPECT_NEAR(crate.velocity().z, 2.0f, 1e-4f);
        EXPECT_NEAR(crate.velocity().x, 0.5f, 1e-4f);
        EXPECT_EQ(crate.angularVelocity().magnitude() > 0.1f, !frozen);
        EXPECT_EQ(Quaternion::angle(crate.transform().rotation(), Quaternion::identity()) > 0.01f,
                  !frozen);
        crate.transform().setRotation(Quaternion::identity());
    }
}

TEST_F(PhysicsWorldTest, InterfaceShapesBeginAndEndOverlapping) {
    object("Icon").transform().setPosition({270, 100, 0});
    frames(2);
    object("Icon").transform().setPosition({100, 100, 0});
    frames(1);

    Lines expected = bothSides<Collider2D>(1, "onTriggerEnter2D", "Icon", "Slot");
    append(expected, bothSides<Collider2D>(3, "onTriggerExit2D", "Icon", "Slot"));
    EXPECT_EQ(PhysicsProbe::lines(), expected);
}

// A corner: the circle overlaps the box's bounds but not the box.
TEST_F(PhysicsWorldTest, InterfaceBoxAndCircleTestTheTrueShapes) {
    auto* box = world->createObject("Box")->addComponent<BoxCollider2D>();
    box->setSize({40, 40});
    auto* circle = world->createObject("Circle")->addComponent<CircleCollider2D>();
    circle->setRadius(10);
    struct Case {
        Vector2 circleAt;
        bool overlaps;
    };
    for (const Case& c :
         {Case{{25, 25}, true}, Case{{28, 28}, false}, Case{{30, 0}, true}, Case{{31, 0}, false}}) {
        circle->transform().setPosition(Vector3(c.circleAt));
        EXPECT_EQ(box->overlaps(*circle), c.overlaps) << c.circleAt.x << "," << c.circleAt.y;
        EXPECT_EQ(circle->overlaps(*box), c.overlaps) << c.circleAt.x << "," << c.circleAt.y;
    }
}

}  // namespace
}  // namespace engine::testing
