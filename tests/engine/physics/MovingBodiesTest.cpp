#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Moves its object by a fixed offset on each of a number of physics ticks, through its body's
// move request or straight through its transform.
class Mover : public Behaviour {
public:
    Vector3 offset;
    int ticksLeft = 0;
    bool throughBody = false;

protected:
    void fixedUpdate() override {
        if (ticksLeft <= 0) {
            return;
        }
        --ticksLeft;
        if (throughBody) {
            getComponent<Rigidbody>()->movePosition(transform().position() + offset);
        } else {
            transform().setPosition(transform().position() + offset);
        }
    }
};

// Moves its body every tick, as a character's controller does (here: standing still).
class Walker : public Behaviour {
protected:
    void fixedUpdate() override { getComponent<Rigidbody>()->movePosition(transform().position()); }
};

class MovingBodiesTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        PhysicsProbe::lines().clear();
    }

    GameObject* box(const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject* object = world->createObject(name);
        object->transform().setPosition(at);
        object->addComponent<BoxCollider>()->setSize(size);
        return object;
    }
    GameObject* dynamicBox(const std::string& name, const Vector3& at) {
        GameObject* object = world->createObject(name);
        object->transform().setPosition(at);
        object->addComponent<Rigidbody>();
        object->addComponent<BoxCollider>();
        object->addComponent<PhysicsProbe>();
        return object;
    }
    // A standing character's shape: an upright capsule 1.8 high that does not tip over.
    GameObject* capsule(const std::string& name, const Vector3& feet) {
        GameObject* object = world->createObject(name);
        object->transform().setPosition(feet + Vector3(0, 0.9f, 0));
        object->addComponent<Rigidbody>()->setFreezeRotation(true, true, true);
        auto* shape = object->addComponent<CapsuleCollider>();
        shape->setRadius(0.35f);
        shape->setHeight(1.8f);
        return object;
    }
    // The lines of one object's probe, without the frame numbers.
    static Lines hooksOf(const std::string& object) {
        Lines found;
        for (const std::string& line : PhysicsProbe::lines()) {
            const std::string rest = line.substr(line.find(' ') + 1);
            if (rest.rfind(object + " ", 0) == 0) {
                found.push_back(rest.substr(object.size() + 1));
            }
        }
        return found;
    }
};

struct ShapeChange {
    const char* name;
    std::function<void(GameObject& zone, GameObject& visitor)> change;
    Lines zoneHears;  // over the two frames after the change
};

// A kinematic ball sits inside a trigger box; changing either shape keeps the pair and raises
// only what the new geometry says.
TEST_F(MovingBodiesTest, ShapeChangesKeepTheirPairs) {
    const ShapeChange cases[] = {
        {"the trigger grows",
         [](GameObject& zone, GameObject&) {
             zone.getComponent<BoxCollider>()->setSize({3, 3, 3});
         },
         {"onTriggerStay Visitor", "onTriggerStay Visitor"}},
        {"the trigger's centre moves off the ball",
         [](GameObject& zone, GameObject&) {
             zone.getComponent<BoxCollider>()->setCenter({0, 5, 0});
         },
         {"onTriggerExit Visitor"}},
        {"the ball shrinks inside",
         [](GameObject&, GameObject& visitor) {
             visitor.getComponent<SphereCollider>()->setRadius(0.2f);
         },
         {"onTriggerStay Visitor", "onTriggerStay Visitor"}},
        {"the trigger is set a trigger again",
         [](GameObject& zone, GameObject&) {
             zone.getComponent<BoxCollider>()->setIsTrigger(true);
         },
         {"onTriggerStay Visitor", "onTriggerStay Visitor"}},
    };
    for (const ShapeChange& c : cases) {
        SCOPED_TRACE(c.name);
        world->clearScene();
        GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->getComponent<BoxCollider>()->setIsTrigger(true);
        zone->addComponent<PhysicsProbe>();
        GameObject* visitor = world->createObject("Visitor");
        visitor->addComponent<Rigidbody>()->setIsKinematic(true);
        visitor->addComponent<SphereCollider>();
        ticks(2);
        PhysicsProbe::lines().clear();
        c.change(*zone, *visitor);
        ticks(2);
        EXPECT_EQ(hooksOf("Zone"), c.zoneHears);
    }
}

// A box resting on a solid block that turns into a trigger (as a portal opens) enters the
// trigger and ends its collision on the same step (trigger events come first), then falls
// through.
TEST_F(MovingBodiesTest, ASolidBlockTurnedIntoATriggerEndsTheCollisionOfWhatRestsOnIt) {
    GameObject* block = box("Block", {0, 0, 0}, {4, 1, 4});
    dynamicBox("Crate", {0, 1.0f, 0});
    ticks(30);
    ASSERT_EQ(hooksOf("Crate"), Lines{"onCollisionEnter Block"});
    PhysicsProbe::lines().clear();
    block->getComponent<BoxCollider>()->setIsTrigger(true);
    ticks(2);
    EXPECT_EQ(hooksOf("Crate"),
              (Lines{"onTriggerEnter Block", "onCollisionExit Block", "onTriggerStay Block"}));
}

enum class Carrier { BodyMoveRequest, BodyTransform, ColliderTransform };

struct RideCase {
    const char* name;
    Carrier carrier;
    bool riderFirst;  // created, so ticked and stepped, before the platform and its mover
    bool riderWalks;  // its controller moves its body every tick
};

// A rider re-parented under a platform keeps its place on it while the platform travels 2 m,
// whichever order the two were created in and however the platform is moved.
TEST_F(MovingBodiesTest, RidersStayPutOnAMovingPlatform) {
    std::vector<RideCase> cases;
    for (Carrier carrier :
         {Carrier::BodyMoveRequest, Carrier::BodyTransform, Carrier::ColliderTransform}) {
        for (bool riderFirst : {false, true}) {
            for (bool riderWalks : {false, true}) {
                cases.push_back({carrier == Carrier::BodyMoveRequest
                                     ? "a kinematic body moved by request"
                                 : carrier == Carrier::BodyTransform
                                     ? "a kinematic body moved by its transform"
                                     : "a collider without a body moved by its transform",
                                 carrier, riderFirst, riderWalks});
            }
        }
    }
    for (const RideCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.riderFirst ? ", rider first" : ", platform first") +
                     (c.riderWalks ? ", walking rider" : ""));
        world->clearScene();
        GameObject* rider = nullptr;
        GameObject* platform = nullptr;
        auto makeRider = [&] {
            rider = capsule("Rider", {0, 0.25f, 0});
            if (c.riderWalks) {
                rider->addComponent<Walker>();
            }
        };
        auto makePlatform = [&] {
            platform = box("Platform", {0, 0, 0}, {4, 0.5f, 4});
            if (c.carrier != Carrier::ColliderTransform) {
                platform->addComponent<Rigidbody>()->setIsKinematic(true);
            }
            platform->addComponent<Mover>();
        };
        c.riderFirst ? (makeRider(), makePlatform()) : (makePlatform(), makeRider());
        auto* mover = platform->getComponent<Mover>();
        ticks(25);
        rider->transform().setParent(&platform->transform(), true);
        const Vector3 start = rider->transform().position();
        mover->offset = {0.04f, 0.01f, 0};
        mover->ticksLeft = 50;
        mover->throughBody = c.carrier == Carrier::BodyMoveRequest;
        ticks(55);

        const Vector3 travelled = rider->transform().position() - start;
        EXPECT_NEAR(travelled.x, 2.0f, 0.01f);
        EXPECT_NEAR(travelled.y, 0.5f, 0.01f);
        EXPECT_NEAR(travelled.z, 0.0f, 0.01f);
        rider->transform().setParent(nullptr, true);
        const Vector3 off = rider->transform().position();
        ticks(5);
        EXPECT_LT((rider->transform().position() - off).magnitude(), 0.01f)
            << "no jump on stepping off";
    }
}

// A body parented under another simulated body keeps the pose the simulation gives it: stacked
// crates falling side by side with a lone one fall alike, whichever of the two was created first.
TEST_F(MovingBodiesTest, ABodyUnderAFallingBodyFallsOnce) {
    for (bool upperFirst : {false, true}) {
        SCOPED_TRACE(upperFirst ? "upper crate first" : "lower crate first");
        world->clearScene();
        GameObject* upper = nullptr;
        GameObject* lower = nullptr;
        auto makeUpper = [&] { upper = dynamicBox("Upper", {0, 12, 0}); };
        auto makeLower = [&] { lower = dynamicBox("Lower", {0, 10, 0}); };
        upperFirst ? (makeUpper(), makeLower()) : (makeLower(), makeUpper());
        upper->transform().setParent(&lower->transform(), true);
        GameObject* lone = dynamicBox("Lone", {5, 12, 0});
        ticks(20);
        EXPECT_NEAR(upper->transform().position().y, lone->transform().position().y, 1e-3f);
    }
}

// A lift that is only a collider rises into a character that has come to rest on it: it lifts the
// character instead of passing through it, and again after standing still for a while.
TEST_F(MovingBodiesTest, AColliderWithoutABodyPushesWhatItMovesInto) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* lift = box("Lift", {0, 0.25f, 0}, {2, 0.5f, 2});
    auto* mover = lift->addComponent<Mover>();
    GameObject* standing = capsule("Standing", {0, 0.5f, 0});
    const Rigidbody* body = standing->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    ticks(150);
    ASSERT_TRUE(body->isSleeping());
    mover->offset = {0, 0.02f, 0};
    mover->ticksLeft = 100;
    ticks(140);  // the lift stops at 1 m/s: the character rises a little further and lands
    const float liftTop = lift->transform().position().y + 0.25f;
    const float feet = standing->transform().position().y - 0.9f;
    EXPECT_NEAR(liftTop, 2.5f, 1e-4f);
    EXPECT_NEAR(feet, liftTop, 0.02f);

    ticks(150);  // the lift stands still long enough to be static again, then rises once more
    mover->ticksLeft = 50;
    ticks(90);
    EXPECT_NEAR(lift->transform().position().y + 0.25f, 3.5f, 1e-4f);
    EXPECT_NEAR(standing->transform().position().y - 0.9f, 3.5f, 0.02f);
}

// A character asleep while a collider elsewhere moves and settles (static again) walks onto it
// and stands there, as on any static floor.
TEST_F(MovingBodiesTest, ASleepingCharacterWalksOntoAColliderThatSettled) {
    box("Ground", {0, -0.5f, 0}, {4, 1, 4});
    GameObject* bridge = box("Bridge", {4.5f, -1.5f, 0}, {5, 1, 4});
    auto* mover = bridge->addComponent<Mover>();
    mover->offset = {0, 0.1f, 0};
    mover->ticksLeft = 10;
    GameObject* mage = capsule("Mage", {0, 0, 0});
    const Rigidbody* body = mage->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    ticks(150);
    ASSERT_TRUE(body->isSleeping());
    auto* walk = mage->addComponent<Mover>();
    walk->offset = {0.05f, 0, 0};
    walk->ticksLeft = 100;
    walk->throughBody = true;
    ticks(130);
    EXPECT_NEAR(mage->transform().position().x, 5.0f, 0.01f);
    EXPECT_NEAR(mage->transform().position().y - 0.9f, 0.0f, 0.02f) << "stands on the bridge";
}

// A body put somewhere by game code before the step that adds its shape (a character spawned
// and placed at once) has its shape where it stands: it rests on what is under it and is stopped
// by what it walks into.
TEST_F(MovingBodiesTest, ABodyPlacedAsItIsMadeHasItsShapeWhereItStands) {
    box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    box("Wall", {12, 0.5f, 0}, {0.5f, 1, 4});
    box("Plinth", {10, 0.5f, 10}, {2, 1, 2});
    GameObject* walker = capsule("Walker", {0, 0, 0});
    walker->transform().setPosition({10, 0.9f, 0});
    GameObject* resting = capsule("Resting", {0, 0, 5});
    resting->transform().setPosition({10, 3, 10});
    auto* walk = walker->addComponent<Mover>();
    walk->offset = {0.05f, 0, 0};
    walk->ticksLeft = 100;
    walk->throughBody = true;
    ticks(120);
    EXPECT_LT(walker->transform().position().x, 11.75f - 0.3f) << "stopped by the wall";
    EXPECT_NEAR(resting->transform().position().y - 0.9f, 1.0f, 0.02f) << "on the plinth";
}

struct StartCase {
    const char* name;
    Vector3 offset;
    bool throughBody;
};

// A crate resting on a platform (not riding it) stays in contact when the platform starts to
// move, as long as the two stay within the touching distance.
TEST_F(MovingBodiesTest, ARestingContactLastsWhileItsPlatformStartsMoving) {
    const StartCase cases[] = {
        {"slowly down by its transform", {0, -0.005f, 0}, false},
        {"slowly down by request", {0, -0.005f, 0}, true},
        {"sideways by request", {0.01f, 0, 0}, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        world->clearScene();
        GameObject* platform = box("Platform", {0, 0, 0}, {6, 0.5f, 6});
        platform->addComponent<Rigidbody>()->setIsKinematic(true);
        auto* mover = platform->addComponent<Mover>();
        dynamicBox("Crate", {0, 0.75f, 0});
        ticks(50);
        PhysicsProbe::lines().clear();
        mover->offset = c.offset;
        mover->ticksLeft = 100;
        mover->throughBody = c.throughBody;
        ticks(100);
        EXPECT_EQ(hooksOf("Crate"), Lines{});
    }
}

// A kinematic body moved by its transform moves as one moved by request: at the speed of the
// move, so a crate resting on it (not riding it) is carried along by the contact, and a body it
// runs into is met at that speed. A jump too long for one step stays a teleport that flings
// nothing.
TEST_F(MovingBodiesTest, AKinematicBodyMovedByItsTransformHasTheSpeedOfTheMove) {
    for (bool throughBody : {true, false}) {
        SCOPED_TRACE(throughBody ? "by request" : "by its transform");
        world->clearScene();
        GameObject* platform = box("Platform", {0, 0, 0}, {6, 0.5f, 6});
        Rigidbody* body = platform->addComponent<Rigidbody>();
        body->setIsKinematic(true);
        auto* mover = platform->addComponent<Mover>();
        GameObject* crate = dynamicBox("Crate", {0, 0.75f, 0});
        ticks(50);
        const Vector3 start = crate->transform().position();
        mover->offset = {0.02f, 0, 0};
        mover->ticksLeft = 100;
        mover->throughBody = throughBody;
        ticks(50);
        EXPECT_NEAR(body->velocity().x, 0.02f / Time::fixedDeltaTime(), 1e-3f);
        ticks(60);
        EXPECT_NEAR(crate->transform().position().x - start.x, 2.0f, 0.15f);

        platform->transform().setPosition(platform->transform().position() + Vector3(0, 0, 8));
        ticks(1);
        EXPECT_LT(crate->getComponent<Rigidbody>()->velocity().magnitude(), 1.0f);
        EXPECT_LT(body->velocity().magnitude(), 1e-3f);
    }
}

// Turns its object about the vertical by a fixed angle on each physics tick, through its body's
// move request or straight through its transform.
class Turner : public Behaviour {
public:
    float degreesPerTick = 0.0f;
    bool throughBody = false;

protected:
    void fixedUpdate() override {
        const Quaternion turned =
            transform().rotation() * Quaternion::angleAxis(degreesPerTick, Vector3::up());
        if (throughBody) {
            getComponent<Rigidbody>()->moveRotation(turned);
        } else {
            transform().setRotation(turned);
        }
    }
};

// A kinematic body turned by request or by its transform turns at the speed of the turn: a crate
// resting near the rim of a turning disc (not riding it) is carried round with it, and a ball in
// the way of a turning arm leaves at about the arm's speed where it was hit. A turn too large for
// one step stays a jump.
TEST_F(MovingBodiesTest, AKinematicBodyTurnedHasTheSpeedOfTheTurn) {
    constexpr float kDegreesPerTick = 0.6f;
    const float turnRate = kDegreesPerTick * Mathf::kDeg2Rad / Time::fixedDeltaTime();
    for (bool throughBody : {true, false}) {
        SCOPED_TRACE(throughBody ? "by request" : "by its transform");
        world->clearScene();
        GameObject* disc = box("Disc", {0, 0, 0}, {8, 0.5f, 8});
        Rigidbody* body = disc->addComponent<Rigidbody>();
        body->setIsKinematic(true);
        auto* turner = disc->addComponent<Turner>();
        turner->throughBody = throughBody;
        GameObject* crate = dynamicBox("Crate", {3, 0.75f, 0});
        ticks(50);
        turner->degreesPerTick = kDegreesPerTick;
        ticks(150);  // the crate slips until the disc's rim has brought it up to speed
        EXPECT_NEAR(body->angularVelocity().y, turnRate, 1e-3f);
        const Vector3 before = crate->transform().position();
        ticks(50);  // 30 degrees
        const Vector3 after = crate->transform().position();
        const float turned = std::atan2(before.z, before.x) - std::atan2(after.z, after.x);
        EXPECT_NEAR(turned * Mathf::kRad2Deg, 30.0f, 1.5f);
        EXPECT_NEAR(Vector3(after.x, 0, after.z).magnitude(), 3.0f, 0.15f);
        EXPECT_NEAR(after.y, 0.75f, 0.05f);

        turner->degreesPerTick = 0.0f;
        ticks(50);
        disc->transform().setRotation(disc->transform().rotation() *
                                      Quaternion::angleAxis(90.0f, Vector3::up()));
        ticks(1);
        EXPECT_LT(body->angularVelocity().magnitude(), 1e-3f) << "a quarter turn at once is a jump";
        EXPECT_LT(crate->getComponent<Rigidbody>()->velocity().magnitude(), 0.5f);

        world->clearScene();
        GameObject* hub = world->createObject("Hub");
        hub->addComponent<Rigidbody>()->setIsKinematic(true);
        auto* arm = hub->addComponent<Turner>();
        arm->throughBody = throughBody;
        box("Arm", {2, 0, 0}, {4, 0.5f, 0.2f})->transform().setParent(&hub->transform(), false);
        GameObject* ball = world->createObject("Ball");
        ball->transform().setPosition({3, 0, -1});
        Rigidbody* ballBody = ball->addComponent<Rigidbody>();
        ballBody->setUseGravity(false);
        ball->addComponent<SphereCollider>()->setRadius(0.25f);
        ticks(2);
        arm->degreesPerTick = kDegreesPerTick;
        ticks(60);  // the arm meets the ball after about 18 degrees
        const Vector3 tangential = Vector3::cross(Vector3(0, turnRate, 0), Vector3(3, 0, -1));
        EXPECT_LT((ballBody->velocity() - tangential).magnitude(), 0.25f * tangential.magnitude())
            << "ball leaves at " << ballBody->velocity().x << ", " << ballBody->velocity().z;
    }
}

// A block shrunk to nothing (an island's piece hidden before it grows) lets go of what rests on
// it and rays pass where it was, however far it is moved meanwhile; grown back, it stands where
// it was moved to, and what falls on it rests there.
TEST_F(MovingBodiesTest, ABlockShrunkToNothingIsOutOfTheWayUntilItGrows) {
    GameObject* block = box("Block", {0, 0, 0}, {4, 0.5f, 4});
    GameObject* crate = dynamicBox("Crate", {0, 0.75f, 0});
    ticks(30);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, Vector3::down(), 10.0f, hit));
    block->transform().setLocalScale(Vector3::zero());
    block->transform().setPosition({10, 0, 0});
    ticks(30);
    EXPECT_LT(crate->transform().position().y, -0.5f) << "nothing holds the crate up";
    EXPECT_FALSE(Physics::raycast({10, 5, 0}, Vector3::down(), 10.0f, hit));
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, Vector3::down(), 4.0f, hit));

    block->transform().setLocalScale({0.5f, 1, 0.5f});
    ASSERT_TRUE(Physics::raycast({10, 5, 0}, Vector3::down(), 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-3f);
    EXPECT_FALSE(Physics::raycast({11.5f, 5, 0}, Vector3::down(), 10.0f, hit)) << "half its size";
    block->transform().setLocalScale(Vector3::one());
    GameObject* second = dynamicBox("Second", {10, 1.5f, 0});
    ticks(60);
    EXPECT_NEAR(second->transform().position().y, 0.75f, 0.02f);
}

// A falling ball carries a trigger of its own size: a zone it falls through hears the ball's
// solid shape and its trigger come and go on the same steps.
TEST_F(MovingBodiesTest, TriggersOnSimulatedBodiesKeepStepWithTheirSolidShapes) {
    GameObject* zone = box("Zone", {0, 0, 0}, {4, 1, 4});
    zone->getComponent<BoxCollider>()->setIsTrigger(true);
    zone->addComponent<PhysicsProbe>();
    GameObject* ball = world->createObject("Ball");
    ball->transform().setPosition({0, 3, 0});
    ball->addComponent<Rigidbody>();
    ball->addComponent<SphereCollider>()->setRadius(0.25f);
    auto* sensor =
        world->createObject("Sensor", &ball->transform())->addComponent<SphereCollider>();
    sensor->setRadius(0.25f);
    sensor->setIsTrigger(true);
    ticks(60);

    auto framesOf = [](const std::string& hook) {
        std::vector<std::string> found;
        for (const std::string& line : PhysicsProbe::lines()) {
            if (line.find(hook) != std::string::npos) {
                found.push_back(line.substr(0, line.find(' ')));
            }
        }
        return found;
    };
    for (const char* hook : {"onTriggerEnter", "onTriggerExit"}) {
        SCOPED_TRACE(hook);
        const std::vector<std::string> solid = framesOf(std::string(hook) + " Ball");
        ASSERT_EQ(solid.size(), 1u);
        EXPECT_EQ(framesOf(std::string(hook) + " Sensor"), solid);
    }
}

}  // namespace
}  // namespace engine::testing
