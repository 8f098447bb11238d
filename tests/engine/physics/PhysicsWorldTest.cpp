/*
 * Checks contact events, queries and body motion in a loaded scene by moving objects, running
 * frames with ticks() and comparing the outcome. The event tests read the static log of
 * PhysicsProbe, whose lines hold the frame, the receiver, the hook and the other side; whole lists
 * are compared, so order and frame number count as much as content. The later tests hang handlers
 * on a trigger gate, on walkers placed inside it or on the floor, to see what is still delivered
 * once a handler has destroyed an object, a collider or a body in the middle of a step.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ColliderPair.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

#include "tests/engine/physics/PhysicsProbe.h"
#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Starts a test with the scene "Physics" open and an empty probe log. A test that calls restart()
// has to call openPhysicsScene() again before it looks up scene objects.
class PhysicsWorldTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        openPhysicsScene();
    }
    void openPhysicsScene() {
        // The scene brings probes of its own, such as the crate's, so their type is registered
        // before the scene is opened.
        registerPhysicsProbe();
        open("Physics");
        // The log is static and outlives a test, so lines left by an earlier test or loop pass are
        // dropped here.
        PhysicsProbe::lines().clear();
    }

    // The name must exist: the result of find is dereferenced unchecked. The same holds for the
    // component in body().
    GameObject& object(const std::string& name) { return *world->find(name); }
    Rigidbody& body(const std::string& name) { return *object(name).getComponent<Rigidbody>(); }

    // The two sides of one event in delivery order: the lower collider id first.
    template <class C>
    Lines bothSides(int frame, const std::string& hook, const std::string& a,
                    const std::string& b) {
        const std::string prefix = std::to_string(frame) + " ";
        Lines lines{prefix + a + " " + hook + " " + b, prefix + b + " " + hook + " " + a};
        // The lines are built with a's side first and swapped if b's collider has the lower id.
        // With "Zone" and "Mover" and a lower id on the Mover, "1 Mover onTriggerEnter Zone" comes
        // first. Both colliders must still exist when this is called, since their ids are read
        // here.
        if (idLess(object(b).getComponent<C>()->id(), object(a).getComponent<C>()->id())) {
            std::swap(lines[0], lines[1]);
        }
        return lines;
    }

    static void append(Lines& to, const Lines& more) {
        to.insert(to.end(), more.begin(), more.end());
    }

    // What the probes heard after frame `before`, counting frames from there, without the
    // scene's crate.
    static Lines heardSince(std::uint64_t before) {
        Lines heard;
        for (const std::string& line : PhysicsProbe::lines()) {
            // The spaces on both sides match the crate as receiver, in the middle of a line; a
            // line that ends in "Crate" is kept.
            if (line.find(" Crate ") == std::string::npos) {
                // stoull stops at the first space, so it reads just the frame number. With before
                // = 811, "812 Gate onTriggerEnter Walker" becomes "1 Gate onTriggerEnter Walker".
                heard.push_back(std::to_string(std::stoull(line) - before) +
                                line.substr(line.find(' ')));
            }
        }
        return heard;
    }

    // A trigger box away from the scene's objects; made first, its collider's side of each event
    // is delivered first.
    GameObject& gate() {
        GameObject* gate = world->createObject("Gate");
        gate->transform().setPosition({50, 1, 0});
        auto* box = gate->addComponent<BoxCollider>();
        box->setIsTrigger(true);
        box->setSize({2, 2, 2});
        return *gate;
    }
    // A kinematic ball inside the gate; the ball may hang under the body's object.
    GameObject& walker(const std::string& name, const std::string& ballName = {}) {
        GameObject* walker = world->createObject(name);
        // The same position as the gate, so the two overlap from the first step on without any
        // movement.
        walker->transform().setPosition({50, 1, 0});
        walker->addComponent<Rigidbody>()->setIsKinematic(true);
        // With a ball name the collider sits on a child while the body stays on the parent, so one
        // event concerns two objects: the collider's and the body's.
        GameObject* ball =
            ballName.empty() ? walker : world->createObject(ballName, &walker->transform());
        ball->addComponent<SphereCollider>();
        // This is the object with the collider. If that is a child, the body's object has to be
        // found by name.
        return *ball;
    }
};

// Runs an action on the first trigger enter it hears.
class EnterAction : public Behaviour {
public:
    std::function<void(Collider& other)> action;
    void onTriggerEnter(Collider& other) override {
        if (action) {
            // The exchange empties the member before the call, so a later enter does nothing. It
            // also moves the function into a temporary that lives until the call returns, so the
            // action may destroy this very component.
            std::exchange(action, nullptr)(other);
        }
    }
};

// The kinematic mover sweeps into the trigger and out again; the zone's probe is disabled and
// still hears every event.
TEST_F(PhysicsWorldTest, TriggerEnterStayLeaveReachDisabledBehaviours) {
    body("Mover").movePosition({0, 1, 5});
    // The first tick carries the body to z = 5 and begins the overlap; the second finds it
    // unchanged, which gives the stay.
    ticks(2);
    EXPECT_EQ(object("Mover").transform().position(), Vector3(0, 1, 5));
    body("Mover").movePosition({0, 1, 0});
    ticks(1);

    Lines expected;
    append(expected, bothSides<Collider>(1, "onTriggerEnter", "Zone", "Mover"));
    append(expected, bothSides<Collider>(2, "onTriggerStay", "Zone", "Mover"));
    append(expected, bothSides<Collider>(3, "onTriggerExit", "Zone", "Mover"));
    // The whole log is compared, crate included, so the crate must still be falling after these
    // three frames.
    EXPECT_EQ(PhysicsProbe::lines(), expected);
}

TEST_F(PhysicsWorldTest, DeactivatingOrDestroyingRaisesNoLeave) {
    // The expected lines are built up front because bothSides reads collider ids, and the mover's
    // collider is gone at the end. Frame 1 enters, frames 2 and 3 pass inactive, frame 4 enters
    // again, and frames 5 and 6 follow the destruction in silence.
    Lines expected;
    append(expected, bothSides<Collider>(1, "onTriggerEnter", "Zone", "Mover"));
    append(expected, bothSides<Collider>(4, "onTriggerEnter", "Zone", "Mover"));

    GameObject& mover = object("Mover");
    body("Mover").movePosition({0, 1, 5});
    ticks(1);
    mover.setActive(false);
    ticks(2);
    mover.setActive(true);
    ticks(1);
    world->destroyImmediate(mover);
    ticks(2);
    // Six ticks may be enough for the crate to touch something, so its lines are taken out of the
    // log before the comparison.
    std::erase_if(PhysicsProbe::lines(),
                  [](const std::string& line) { return line.find("Crate") != std::string::npos; });
    EXPECT_EQ(PhysicsProbe::lines(), expected);
}

// A collider switched off and on again between two steps has left and come back: the next step
// sees it enter again, whether its object, its collider or the zone was switched.
TEST_F(PhysicsWorldTest, SwitchingOffAndOnBetweenStepsGivesAnEnterAgain) {
    // One way of switching: which object is meant, and whether just its collider or the whole
    // object goes off and on.
    struct Flicker {
        const char* object;
        bool colliderOnly;
    };
    for (const Flicker& flicker : {Flicker{"Mover", false}, Flicker{"Zone", false},
                                   Flicker{"Mover", true}, Flicker{"Zone", true}}) {
        SCOPED_TRACE(std::string(flicker.object) + (flicker.colliderOnly ? " collider" : ""));
        // A fresh world per case, so that frame numbers start from 1 again and no earlier
        // switching carries over.
        restart();
        openPhysicsScene();
        body("Mover").movePosition({0, 1, 5});
        ticks(2);
        GameObject& switched = object(flicker.object);
        Collider* collider = switched.getComponent<Collider>();
        if (flicker.colliderOnly) {
            collider->setEnabled(false);
            collider->setEnabled(true);
        } else {
            switched.setActive(false);
            switched.setActive(true);
        }
        // The overlap looks the same as in frame 2, so a step that compared positions alone would
        // report a stay here. The expected list has an enter and no exit line.
        ticks(1);
        Lines expected;
        append(expected, bothSides<Collider>(1, "onTriggerEnter", "Zone", "Mover"));
        append(expected, bothSides<Collider>(2, "onTriggerStay", "Zone", "Mover"));
        append(expected, bothSides<Collider>(3, "onTriggerEnter", "Zone", "Mover"));
        EXPECT_EQ(PhysicsProbe::lines(), expected);
    }
}

// The crate falls onto the floor, then game code lifts it away: the lift takes effect in the very
// next step, ending the collision.
TEST_F(PhysicsWorldTest, CollisionBeginsOnLandingAndEndsWhenTeleportedAway) {
    auto& probe = *object("Crate").getComponent<PhysicsProbe>();
    int frame = 0;
    // The landing frame is not fixed, so the loop counts the frames up to the first collision. If
    // none comes within 50, the assertion below fails instead of the loop running on.
    while (probe.collisions.empty() && frame < 50) {
        ticks(1);
        ++frame;
    }
    ASSERT_EQ(PhysicsProbe::lines(),
              Lines{std::to_string(frame) + " Crate onCollisionEnter Floor"});
    const Collision& landing = probe.collisions.front();
    EXPECT_EQ(landing.gameObject, &object("Floor"));
    // The collision names the other side's body, and the floor has none.
    EXPECT_EQ(landing.rigidbody, nullptr);
    ASSERT_FALSE(landing.contacts.empty());
    EXPECT_GT(landing.contacts.front().normal.y, 0.99f);  // from the floor towards the crate
    EXPECT_LT(landing.relativeVelocity.y, 0.0f);          // the crate was coming down

    object("Crate").transform().setPosition({6, 5, 0});
    ticks(1);
    EXPECT_EQ(PhysicsProbe::lines().back(),
              std::to_string(frame + 1) + " Crate onCollisionExit Floor");
    EXPECT_TRUE(probe.collisions.back().contacts.empty());
    // The tolerance leaves room for the short fall during the one step after the lift.
    EXPECT_NEAR(object("Crate").transform().position().y, 5.0f, 0.01f);
}

struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    QueryTriggers triggers;
    const char* expectedObject;  // nullptr: no hit
    // Compared for hits alone; the cases without a hit carry 0.
    float expectedDistance;
};

TEST_F(PhysicsWorldTest, RaycastReportsTheFirstHit) {
    // The hitting rays start at y = 10 and point down, so the distance is 10 minus the height of
    // the face they meet: 0 for the floor, 2 for the zone, 3.1 for the shelf and 1.05 for the
    // crate. The shelf's ray has a direction of length 2 and still expects 6.9, so distances are
    // in world units, not multiples of the direction. No tick runs, so the crate is still where
    // the scene put it.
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
            // The direction is normalized because the cases do not all use unit vectors.
            EXPECT_EQ(hit.point, c.origin + c.direction.normalized() * hit.distance);
            EXPECT_EQ(hit.normal, Vector3::up());
            // This covers both kinds of object: the crate gives its body, the floor gives null on
            // both sides.
            EXPECT_EQ(hit.rigidbody, hit.gameObject()->getComponent<Rigidbody>());
        }
    }
}

TEST_F(PhysicsWorldTest, MovingAParentMovesItsChildsColliderAtOnce) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({-6, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.gameObject()->name(), "Shelf");
    // No tick lies between this move and the next rays, so the queries themselves have to see the
    // shelf at its new place: gone from x = -6, where the ray now reaches the floor, and found at
    // x = -10.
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
        // Both passes use the same crate, so its position and velocities are set back before the
        // impulses are applied.
        crate.transform().setPosition({6, 10, 0});
        crate.setVelocity(Vector3::zero());
        crate.setAngularVelocity(Vector3::zero());
        // Without gravity the impulses are the only cause of the velocities checked below.
        crate.setUseGravity(false);
        crate.setFreezeRotation(frozen, frozen, frozen);
        crate.addForce({0, 0, 4}, ForceMode::Impulse);  // mass 2: 2 m/s
        // An impulse of 1 on mass 2 gives 0.5 m/s along x. It acts 0.5 above the crate's position,
        // so a free crate also starts to turn, while a frozen one gets the same linear velocity
        // and no spin.
        crate.addForceAtPosition({1, 0, 0}, {6, 10.5f, 0}, ForceMode::Impulse);
        ticks(1);
        EXPECT_NEAR(crate.velocity().z, 2.0f, 1e-4f);
        EXPECT_NEAR(crate.velocity().x, 0.5f, 1e-4f);
        // One comparison serves both passes: the free crate must spin faster than 0.1 and the
        // frozen one must not.
        EXPECT_EQ(crate.angularVelocity().magnitude() > 0.1f, !frozen);
        EXPECT_EQ(Quaternion::angle(crate.transform().rotation(), Quaternion::identity()) > 0.01f,
                  !frozen);
        // Undoes the turn of the free pass, since the frozen pass expects an upright crate.
        crate.transform().setRotation(Quaternion::identity());
    }
}

TEST_F(PhysicsWorldTest, InterfaceShapesBeginAndEndOverlapping) {
    object("Icon").transform().setPosition({270, 100, 0});
    // Two ticks of overlap: the enter belongs to frame 1, and the expected list has no line for
    // frame 2. Moving away then gives the exit in frame 3.
    ticks(2);
    object("Icon").transform().setPosition({100, 100, 0});
    ticks(1);

    Lines expected = bothSides<Collider2D>(1, "onTriggerEnter2D", "Icon", "Slot");
    append(expected, bothSides<Collider2D>(3, "onTriggerExit2D", "Icon", "Slot"));
    EXPECT_EQ(PhysicsProbe::lines(), expected);
}

// Interface elements: the shapes lie on their laid-out rectangles and grow with the canvas, so
// an element moved by its anchored position overlaps by where it shows.
TEST_F(PhysicsWorldTest, InterfaceShapesOnElementsFollowTheirLayoutAndTheCanvasScale) {
    GameObject* canvas = world->createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<UiRect>();
    const auto element = [&](const char* name, Vector2 at, Vector2 size) {
        GameObject* o = world->createObject(name, &canvas->transform());
        auto* rect = o->addComponent<UiRect>();
        rect->setAnchoredPosition(at);
        rect->setSize(size);
        // The shape gets the size of the rectangle, so the figures below hold for both.
        o->addComponent<BoxCollider2D>()->setSize(size);
        return o;
    };
    GameObject* line = element("Line", {0, -200}, {600, 20});
    GameObject* note = element("Note", {0, 0}, {50, 50});
    EXPECT_FALSE(
        note->getComponent<BoxCollider2D>()->overlaps(*line->getComponent<BoxCollider2D>()));
    // In canvas units the line covers y from -210 to -190 and the note, 50 high, now covers -195
    // to -145, so they share 5 units.
    note->getComponent<UiRect>()->setAnchoredPosition({100, -170});
    EXPECT_TRUE(
        note->getComponent<BoxCollider2D>()->overlaps(*line->getComponent<BoxCollider2D>()));
    // Six units higher the note ends at -189, one unit above the line's edge at -190.
    note->getComponent<UiRect>()->setAnchoredPosition({100, -164});
    EXPECT_FALSE(
        note->getComponent<BoxCollider2D>()->overlaps(*line->getComponent<BoxCollider2D>()));
    // Scale and centre are read once from the collider and once from the rectangle, and must agree
    // whatever scale the canvas has.
    const Vector2 scale = note->getComponent<BoxCollider2D>()->worldScale();
    const float canvasScale = note->getComponent<UiRect>()->scale();
    EXPECT_FLOAT_EQ(scale.x, canvasScale);
    EXPECT_EQ(note->getComponent<BoxCollider2D>()->worldCenter(),
              note->getComponent<UiRect>()->screenCentre());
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
    // The box reaches 20 from its centre and the radius is 10. At (25, 25) the corner is about 7.1
    // away, so they overlap; at (28, 28) it is about 11.3 away, although the circle's bounds still
    // reach in to 18. At (30, 0) the gap equals the radius, and touching counts as overlapping.
    for (const Case& c :
         {Case{{25, 25}, true}, Case{{28, 28}, false}, Case{{30, 0}, true}, Case{{31, 0}, false}}) {
        circle->transform().setPosition(Vector3(c.circleAt));
        EXPECT_EQ(box->overlaps(*circle), c.overlaps) << c.circleAt.x << "," << c.circleAt.y;
        EXPECT_EQ(circle->overlaps(*box), c.overlaps) << c.circleAt.x << "," << c.circleAt.y;
    }
}

// A handler that destroys something at once inside a trigger enter: it is gone before the call
// returns, nothing of it hears another event, and its pairs raise no leave.
TEST_F(PhysicsWorldTest, DestroyingAtOnceInsideAnEnterHandler) {
    using Destroy = std::function<Ref<Object>(World&, GameObject & gate, Collider & other)>;
    struct Case {
        const char* destroys;
        // Destroys its target and returns a Ref taken beforehand. The Ref tests false once the
        // object is gone, which tells whether the destruction took effect within the call.
        Destroy destroy;
        Lines heard;
    };
    // The gate's action is the first handler to run. In the first four cases it leaves the pair
    // without one of its colliders, so even the enter in progress reaches neither probe and the
    // list is empty.
    const Case cases[] = {
        {"the other object",
         [](World& w, GameObject&, Collider& other) {
             const Ref<Object> gone(other.gameObject());
             w.destroyImmediate(*other.gameObject());
             return gone;
         },
         {}},
        {"its own object",
         [](World& w, GameObject& gate, Collider&) {
             const Ref<Object> gone(&gate);
             w.destroyImmediate(gate);
             return gone;
         },
         {}},
        {"the other collider",
         [](World& w, GameObject&, Collider& other) {
             const Ref<Object> gone(&other);
             w.destroyImmediate(other);
             return gone;
         },
         {}},
        {"its own collider",
         [](World& w, GameObject& gate, Collider&) {
             const Ref<Object> gone(gate.getComponent<BoxCollider>());
             w.destroyImmediate(*gate.getComponent<BoxCollider>());
             return gone;
         },
         {}},
        {"its own probe",
         [](World& w, GameObject& gate, Collider&) {
             // Here both colliders live on and just the gate's listener goes, so the walker still
             // hears the enter and the stays of the next two frames.
             const Ref<Object> gone(gate.getComponent<PhysicsProbe>());
             w.destroyImmediate(*gate.getComponent<PhysicsProbe>());
             return gone;
         },
         {"1 Walker onTriggerEnter Gate", "2 Walker onTriggerStay Gate",
          "3 Walker onTriggerStay Gate"}},
    };
    for (const Case& c : cases) {
        GameObject& door = gate();
        // Added before the probe so that it runs first; otherwise the probe would already have
        // noted the enter that the action cuts short.
        auto* action = door.addComponent<EnterAction>();
        door.addComponent<PhysicsProbe>();
        walker("Walker").addComponent<PhysicsProbe>();
        // Stays false also if the action does not run, so the check below covers that too.
        bool goneAtOnce = false;
        action->action = [&](Collider& other) { goneAtOnce = !c.destroy(*world, door, other); };
        PhysicsProbe::lines().clear();
        // The world is not restarted between cases, so frame numbers keep growing and the lines
        // are counted from here.
        const std::uint64_t before = Time::frameCount();
        ticks(3);
        EXPECT_TRUE(goneAtOnce) << c.destroys;
        EXPECT_EQ(heardSince(before), c.heard) << "destroying " << c.destroys;
        // Whatever the case left standing is removed, or it would overlap the next case's gate at
        // the same spot. Some of it is already destroyed, hence the null check.
        for (const char* name : {"Gate", "Walker"}) {
            if (GameObject* left = world->find(name)) {
                world->destroyImmediate(*left);
            }
        }
    }
}

// An event never reaches a handler after an earlier handler of the same step destroyed one of its
// colliders: not a later event's, nor the body's object after its collider's.
TEST_F(PhysicsWorldTest, NoHandlerReceivesAColliderAnEarlierHandlerDestroyed) {
    struct Case {
        const char* name;
        std::function<void()> build;
        Lines heard;
    };
    const Case cases[] = {
        {"a later event's collider",
         [this] {
             GameObject& door = gate();
             // Runs on the gate's enter with First. The enter with Second is due in the same step
             // and has to be dropped, for the gate as well as for Second.
             door.addComponent<EnterAction>()->action = [this](Collider&) {
                 world->destroyImmediate(*world->find("Second"));
             };
             door.addComponent<PhysicsProbe>();
             walker("First").addComponent<PhysicsProbe>();
             walker("Second").addComponent<PhysicsProbe>();
         },
         {"1 Gate onTriggerEnter First", "1 First onTriggerEnter Gate"}},
        {"the body's object after its collider's",
         [this] {
             gate().addComponent<PhysicsProbe>();
             GameObject& foot = walker("Rider", "Foot");
             // The gate's side has been delivered by now. Destroying the Rider takes its child
             // Foot along, so neither the Foot's own probe nor the Rider's, which would come after
             // it, notes the enter.
             foot.addComponent<EnterAction>()->action = [this](Collider&) {
                 world->destroyImmediate(*world->find("Rider"));
             };
             foot.addComponent<PhysicsProbe>();
             world->find("Rider")->addComponent<PhysicsProbe>();
         },
         {"1 Gate onTriggerEnter Foot"}},
    };
    for (const Case& c : cases) {
        c.build();
        PhysicsProbe::lines().clear();
        const std::uint64_t before = Time::frameCount();
        ticks(1);
        EXPECT_EQ(heardSince(before), c.heard) << c.name;
        // The names of both cases; Foot is missing because it goes with its parent Rider.
        for (const char* name : {"Gate", "First", "Second", "Rider"}) {
            if (GameObject* left = world->find(name)) {
                world->destroyImmediate(*left);
            }
        }
    }
}

// Notes whether each collision it hears names the other side's body.
class BodyWatcher : public Behaviour {
public:
    std::function<void(const Collision&)> first;  // runs instead of the first note
    // One entry per collision enter, except the one that first consumed.
    std::vector<bool> namedABody;
    void onCollisionEnter(const Collision& collision) override {
        if (first) {
            // Emptied before the call, as in EnterAction, so that the function runs once and may
            // destroy things while it does.
            std::exchange(first, nullptr)(collision);
            return;
        }
        // Asking for the mass uses the body as well as testing the pointer, so true stands for a
        // body that still answers.
        namedABody.push_back(collision.rigidbody != nullptr && collision.rigidbody->mass() > 0.0f);
    }
};

// The crate lands on the floor; the floor's first handler destroys the crate's body at once, so
// the floor's later handlers hear of no body.
TEST_F(PhysicsWorldTest, ACollisionNamesNoBodyAfterAnEarlierHandlerDestroyedIt) {
    // The order of these two matters: the destroyer is added first and so hears the landing before
    // the listener.
    auto* destroyer = object("Floor").addComponent<BodyWatcher>();
    auto* listener = object("Floor").addComponent<BodyWatcher>();
    destroyer->first = [this](const Collision& collision) {
        world->destroyImmediate(*collision.rigidbody);
    };
    for (int frame = 0; frame < 50 && listener->namedABody.empty(); ++frame) {
        ticks(1);
    }
    // Exactly one entry: the landing still reaches the listener, because the crate's collider is
    // alive, but it comes without a body.
    EXPECT_EQ(listener->namedABody, std::vector<bool>{false});
    EXPECT_EQ(object("Crate").getComponent<Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace engine::testing
