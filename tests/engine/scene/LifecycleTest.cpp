#include <functional>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Template.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

class LifecycleTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        registerRecorder();
        Recorder::lines().clear();
    }
    // A fresh world for the next case of a table: frames count from 0 again.
    void restartWorld() {
        restart();
        Recorder::lines().clear();
    }
};

// One scenario through every step of the frame: creation, start-up, physics ticks and their
// events, frame ticks, routines, activation, enabling, deferred destroy and a scene change, in the
// order they happen.
TEST_F(LifecycleTest, FrameOrderFollowsTheTable) {
    open("Lifecycle");
    ticks(2);
    world->find("A")->transform().find("Hidden")->gameObject()->setActive(true);
    world->find("B")->getComponent<Recorder>()->setEnabled(true);
    ticks(1);
    world->destroy(*world->find("A"));
    ticks(1);
    scenes->loadScene("Second");
    ticks(2);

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
    ticks(1);
    object->setActive(false);
    auto* late = object->addComponent<Recorder>();
    ticks(1);
    EXPECT_TRUE(Recorder::lines().empty());
    object->setActive(true);
    ticks(1);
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
    ticks(1);
    clock->startRoutine(clock->halfSecond());
    clock->ticks = 0;
    const double before = Time::timeAsDouble();

    world->step(1.0f);
    EXPECT_FLOAT_EQ(clock->frameDurations.back(), Time::kMaximumDeltaTime);
    EXPECT_NEAR(Time::timeAsDouble() - before, Time::kMaximumDeltaTime, 1e-6);
    EXPECT_EQ(clock->ticks, 16) << "a third of a second at 0.02 s";
    EXPECT_FALSE(clock->waited) << "half a second has not passed in game time";
    ticks(9);
    EXPECT_TRUE(clock->waited);
    ticks(40);
    EXPECT_NEAR(Time::timeAsDouble(), Time::fixedTime(), 0.02) << "physics keeps up with game time";
}

// A template of one object labelled "copy", with a disabled recorder ("off"), an active child
// ("child") and an inactive one ("asleep").
TemplateRef copyTemplate() {
    Json object = Json::parse(R"({"name": "Copy", "components": [
        {"type": "Recorder", "label": "copy"}, {"type": "Recorder", "label": "off", "enabled": false}],
      "children": [{"name": "Child", "components": [{"type": "Recorder", "label": "child"}]},
                   {"name": "Asleep", "active": false, "components": [{"type": "Recorder", "label": "asleep"}]}]})");
    return std::make_shared<const Template>("Copy", "test.json", std::move(object),
                                            std::make_shared<const Template::Library>());
}

std::vector<std::string> linesAbout(const std::string& label) {
    std::vector<std::string> found;
    for (const std::string& line : Recorder::lines()) {
        if (line.find(" " + label + " ") != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

// Physics ticks catch up with the frame's duration across frames, and a frame counts at most a
// third of a second for game time and physics alike.
TEST_F(LifecycleTest, PhysicsTicksCatchUpWithTheCappedFrameDuration) {
    struct Case {
        std::vector<float> frames;
        int ticks;
        double gameTime;
    };
    const Case cases[] = {
        {{0.05f, 0.05f}, 5, 0.1},  // the second frame catches up with the first's half tick
        {{0.01f, 0.01f, 0.01f, 0.01f}, 2, 0.04},
        {{1.0f / 3.0f}, 16, 1.0 / 3.0},
        {{1.0f}, 16, 1.0 / 3.0},  // a stall counts as the cap
        {{10.0f, 0.02f}, 17, 1.0 / 3.0 + 0.02},
        {{0.5f, 0.5f}, 33, 2.0 / 3.0},
    };
    for (const Case& c : cases) {
        restartWorld();
        auto* clock = world->createObject("Clock")->addComponent<Clock>();
        for (float duration : c.frames) {
            world->step(duration);
        }
        const std::string label = ::testing::PrintToString(c.frames);
        EXPECT_EQ(clock->ticks, c.ticks) << label;
        EXPECT_NEAR(Time::timeAsDouble(), c.gameTime, 1e-6) << label;
        EXPECT_NEAR(Time::fixedTime(), c.ticks * static_cast<double>(Time::fixedDeltaTime()), 1e-5)
            << label;
        double frameTime = 0.0;
        for (float duration : clock->frameDurations) {
            frameTime += static_cast<double>(duration);
        }
        EXPECT_NEAR(frameTime, c.gameTime, 1e-6) << label << ": the frames' durations";
    }
}

// A copy spawned during a frame is created before the spawn returns, and starts before the next
// tick phase that would reach it: the next physics tick of the frame, or the next frame's.
TEST_F(LifecycleTest, ACopySpawnedDuringAFrameStartsBeforeItsFirstTick) {
    struct Case {
        const char* spawnsIn;
        std::vector<std::string> copy;
    };
    const Case cases[] = {
        {"start",
         {"1 copy awake", "1 copy onEnable", "1 copy start", "1 copy fixedUpdate",
          "1 copy fixedUpdate", "1 copy update", "2 copy fixedUpdate", "2 copy fixedUpdate",
          "2 copy update"}},
        {"fixedUpdate",  // the first of two ticks
         {"1 copy awake", "1 copy onEnable", "1 copy start", "1 copy fixedUpdate", "1 copy update",
          "2 copy fixedUpdate", "2 copy fixedUpdate", "2 copy update"}},
        {"update",
         {"1 copy awake", "1 copy onEnable", "2 copy start", "2 copy fixedUpdate",
          "2 copy fixedUpdate", "2 copy update"}},
    };
    const TemplateRef source = copyTemplate();
    for (const Case& c : cases) {
        restartWorld();
        auto* spawner = world->createObject(std::string("Spawner in ") + c.spawnsIn)
                            ->addComponent<HookAction>();
        spawner->actsIn = c.spawnsIn;
        bool createdAtOnce = false;
        spawner->action = [&] {
            GameObject* copy = instantiate(source);
            createdAtOnce = copy != nullptr && copy->getComponent<Recorder>()->isAwake();
        };
        world->step(0.04f);  // two physics ticks a frame
        world->step(0.04f);
        EXPECT_TRUE(createdAtOnce) << c.spawnsIn;
        EXPECT_EQ(linesAbout("copy"), c.copy) << "spawned in " << c.spawnsIn;
    }
}

// Spawning runs the copy's creation steps before the call returns: every object that is active in
// the hierarchy, in hierarchy order, each component whether enabled or not.
TEST_F(LifecycleTest, SpawningRunsTheCreationStepsBeforeItReturns) {
    struct Case {
        const char* under;  // "" for a root
        bool parentActive;
        std::vector<std::string> lines;
    };
    const std::vector<std::string> created = {"0 copy awake", "0 copy onEnable", "0 off awake",
                                              "0 child awake", "0 child onEnable"};
    const Case cases[] = {
        {"", true, created},
        {"Parent", true, created},
        {"Parent", false, {}},  // waits for the parent's activation
    };
    const TemplateRef source = copyTemplate();
    for (const Case& c : cases) {
        Recorder::lines().clear();
        Transform* parent = nullptr;
        if (*c.under != '\0') {
            GameObject* holder = world->createObject(c.under);
            holder->setActive(c.parentActive);
            parent = &holder->transform();
        }
        GameObject* copy = instantiate(source, parent);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(Recorder::lines(), c.lines) << c.under << (c.parentActive ? "" : " (inactive)");
        world->destroyImmediate(parent != nullptr ? *parent->gameObject() : *copy);
    }
}

// A component made live during the start-up pass (enabled, activated or added by another's start)
// starts in the same frame before any tick reaches it.
TEST_F(LifecycleTest, AStartUpQueuedDuringTheStartUpPassRunsBeforeTheFirstTick) {
    struct Case {
        const char* how;
        std::function<void(GameObject& target)> prepare;
        std::function<void(GameObject& target)> wake;
    };
    const Case cases[] = {
        {"enabled", [](GameObject& target) { target.addComponent<Recorder>()->setEnabled(false); },
         [](GameObject& target) { target.getComponent<Recorder>()->setEnabled(true); }},
        {"activated",
         [](GameObject& target) {
             target.addComponent<Recorder>();
             target.setActive(false);
         },
         [](GameObject& target) { target.setActive(true); }},
        {"added", [](GameObject&) {}, [](GameObject& target) { target.addComponent<Recorder>(); }},
    };
    for (const Case& c : cases) {
        restartWorld();
        auto* first = world->createObject("First")->addComponent<HookAction>();
        GameObject* target = world->createObject("Target");
        c.prepare(*target);
        Recorder::lines().clear();
        first->actsIn = "start";
        first->action = [&] { c.wake(*target); };
        ticks(1);
        std::vector<std::string> ticks;
        for (const std::string& line : Recorder::lines()) {
            if (line.find("awake") == std::string::npos &&
                line.find("onEnable") == std::string::npos) {
                ticks.push_back(line);
            }
        }
        EXPECT_EQ(ticks, (std::vector<std::string>{"1 First start", "1 Target start",
                                                   "1 First fixedUpdate", "1 Target fixedUpdate",
                                                   "1 First update", "1 Target update"}))
            << c.how;
    }
}

}  // namespace
}  // namespace engine::testing
