#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

class LifecycleTest : public WorldFixture {
protected:
    void SetUp() override {
        registerRecorder();
        registerEngineComponents();
        WorldFixture::SetUp();
        world->addSystem(std::make_unique<PhysicsWorld>());
        Recorder::lines().clear();
    }
};

// One scenario through every step of the frame: creation, start-up, physics ticks and their
// events, frame ticks, routines, activation, enabling, deferred destroy and a scene change, in the
// order they happen.
TEST_F(LifecycleTest, FrameOrderFollowsTheTable) {
    open("Lifecycle");
    frames(2);
    world->find("A")->transform().find("Hidden")->gameObject()->setActive(true);
    world->find("B")->getComponent<Recorder>()->setEnabled(true);
    frames(1);
    world->destroy(*world->find("A"));
    frames(1);
    scenes->loadScene("Second");
    frames(2);

    const std::vector<std::string> expected = {
        // Opening the scene: creation steps in hierarchy order; the inactive child waits and the
        // disabled components are created but not enabled.
        "0 A awake",
        "0 A onEnable",
        "0 B awake",
        "0 B2 awake",
        "0 B2 onEnable",
        "0 Sensor awake",
        // Frame 1: start-up steps, then each physics tick with its events, then frame ticks. The
        // sensor's disabled component still hears its trigger.
        "1 A start",
        "1 B2 start",
        "1 A fixedUpdate",
        "1 B2 fixedUpdate",
        "1 A onTriggerEnter Sensor",
        "1 Sensor onTriggerEnter A",
        "1 A update",
        "1 B2 update",
        // Frame 2: the routine started in frame 1 resumes after frame 2's ticks, then at the end.
        "2 A fixedUpdate",
        "2 B2 fixedUpdate",
        "2 A onTriggerStay Sensor",
        "2 Sensor onTriggerStay A",
        "2 A update",
        "2 B2 update",
        "2 B2 routine",
        "2 B2 endOfFrame",
        // Between frames: activating runs the creation step at once; enabling only onEnable.
        "2 Hidden awake",
        "2 Hidden onEnable",
        "2 B onEnable",
        // Frame 3: both start before the first tick that reaches them; ticks go in creation order.
        "3 Hidden start",
        "3 B start",
        "3 A fixedUpdate",
        "3 B fixedUpdate",
        "3 B2 fixedUpdate",
        "3 Hidden fixedUpdate",
        "3 A onTriggerStay Sensor",
        "3 Sensor onTriggerStay A",
        "3 A update",
        "3 B update",
        "3 B2 update",
        "3 Hidden update",
        "3 B2 routine",
        "3 B2 endOfFrame",
        // Frame 4: a deferred destroy lets the frame finish, then goes, parents first.
        "4 A fixedUpdate",
        "4 B fixedUpdate",
        "4 B2 fixedUpdate",
        "4 Hidden fixedUpdate",
        "4 A onTriggerStay Sensor",
        "4 Sensor onTriggerStay A",
        "4 A update",
        "4 B update",
        "4 B2 update",
        "4 Hidden update",
        "4 B2 routine",
        "4 B2 endOfFrame",
        "4 A onDisable",
        "4 A onDestroy",
        "4 Hidden onDisable",
        "4 Hidden onDestroy",
        // Frame 5: the destroyed body raised no leave event; the scene change waits for the end
        // of the frame.
        "5 B fixedUpdate",
        "5 B2 fixedUpdate",
        "5 B update",
        "5 B2 update",
        "5 B2 routine",
        "5 B2 endOfFrame",
        "5 B onDisable",
        "5 B onDestroy",
        "5 B2 onDisable",
        "5 B2 onDestroy",
        "5 Sensor onDestroy",
        "5 C awake",
        "5 C onEnable",
        // Frame 6: the new scene runs.
        "6 C start",
        "6 C fixedUpdate",
        "6 C update",
    };
    EXPECT_EQ(Recorder::lines().size(), expected.size());
    for (std::size_t i = 0; i < std::max(expected.size(), Recorder::lines().size()); ++i) {
        const std::string got = i < Recorder::lines().size() ? Recorder::lines()[i] : "-";
        const std::string want = i < expected.size() ? expected[i] : "-";
        if (got != want) {
            ADD_FAILURE() << "line " << i << ": got \"" << got << "\", expected \"" << want << "\"";
            break;
        }
    }
    EXPECT_EQ(scenes->activeSceneName(), "Second");
}

// A component added while its object was inactive, after the object had been active, joins the
// lifecycle when the object comes back.
TEST_F(LifecycleTest, AComponentAddedWhileItsObjectIsInactiveStartsOnReactivation) {
    GameObject* object = world->createObject("Late");
    frames(1);
    object->setActive(false);
    auto* late = object->addComponent<Recorder>();
    frames(1);
    EXPECT_TRUE(Recorder::lines().empty());
    object->setActive(true);
    frames(1);
    EXPECT_EQ(Recorder::lines(),
              (std::vector<std::string>{"2 Late awake", "2 Late onEnable", "3 Late start",
                                        "3 Late fixedUpdate", "3 Late update"}));
    EXPECT_TRUE(late->hasStarted());
}

// Records what a parent's creation and enable calls see of its children.
class ChildWatcher : public Behaviour {
public:
    std::vector<std::string> seen;

protected:
    void awake() override { look("awake"); }
    void onEnable() override { look("onEnable"); }
    void onDisable() override { look("onDisable"); }

private:
    void look(const std::string& hook) {
        const bool found = World::current().find("Child") != nullptr;
        const std::size_t live = gameObject()->getComponentsInChildren<ChildWatcher>().size();
        seen.push_back(hook + (found ? " finds Child" : " misses Child") + " " +
                       std::to_string(live));
    }
};

// Activating a subtree sets every object's flag before any call runs, as loading does; so does
// deactivating it.
TEST_F(LifecycleTest, ActivationSetsTheWholeSubtreeBeforeItsCalls) {
    auto tree = std::make_unique<GameObject>("Parent");
    tree->setActive(false);
    auto* watcher = tree->addComponent<ChildWatcher>();
    tree->transform()
        .addDetachedChild(std::make_unique<GameObject>("Child"))
        ->addComponent<ChildWatcher>();
    GameObject* parent = world->adopt(std::move(tree));

    parent->setActive(true);
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(watcher->seen,
              (std::vector<std::string>{"awake finds Child 2", "onEnable finds Child 2",
                                        "onDisable misses Child 0", "onEnable finds Child 2"}));
}

// Notes each frame's duration and when a wait started before a stall comes back.
class Clock : public Behaviour {
public:
    std::vector<float> frameDurations;
    int ticks = 0;
    bool waited = false;

    Routine halfSecond() {
        co_await WaitForSeconds{0.5f};
        waited = true;
    }

protected:
    void fixedUpdate() override { ++ticks; }
    void update() override { frameDurations.push_back(Time::deltaTime()); }
};

// One long frame (a stall) advances game time, the frame's ticks, waits and physics by the same
// capped duration, so physics never falls behind game time for good.
TEST_F(LifecycleTest, ALongFrameAdvancesEveryClockByTheCappedDuration) {
    auto* clock = world->createObject("Clock")->addComponent<Clock>();
    frames(1);
    clock->startRoutine(clock->halfSecond());
    clock->ticks = 0;
    const double before = Time::timeAsDouble();

    world->step(1.0f);
    EXPECT_FLOAT_EQ(clock->frameDurations.back(), Time::kMaximumDeltaTime);
    EXPECT_NEAR(Time::timeAsDouble() - before, Time::kMaximumDeltaTime, 1e-6);
    EXPECT_EQ(clock->ticks, 16) << "a third of a second at 0.02 s";
    EXPECT_FALSE(clock->waited) << "half a second has not passed in game time";
    frames(9);
    EXPECT_TRUE(clock->waited);
    frames(40);
    EXPECT_NEAR(Time::timeAsDouble(), Time::fixedTime(), 0.02) << "physics keeps up with game time";
}

}  // namespace
}  // namespace engine::testing
