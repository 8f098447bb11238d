/*
 * Checks the object tree of a world: poses under a parent, searches, the ways of destroying, and
 * the calls the world refuses while it is busy. Refusals are judged twice, by the state left
 * behind and by an error in the log, so the log is cleared wherever a later check depends on its
 * being empty. Handlers that misbehave on purpose are hooked into a component's own calls, which
 * places the forbidden call in the middle of the world's work. Handles, not plain pointers, tell
 * whether an object still exists.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

class HierarchyTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        registerRecorder();
    }
    // Counts only lines of error level, so the same text logged at another level does not pass.
    static bool logged(const std::string& part) {
        for (const Log::Line& line : Log::lines()) {
            if (line.level == Log::Level::Error && line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    GameObject* parent = world->createObject("Parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    GameObject* kept = world->createObject("Kept");
    kept->transform().setPosition({0, 0, 5});
    GameObject* local = world->createObject("Local");
    // The object is still a root here, so its local and world positions are equal; the difference
    // appears when it gets a parent.
    local->transform().setLocalPosition({0, 0, 5});

    // With true the world position stays (0, 0, 5) and the local values are recomputed. With
    // false, on the next line, the local (0, 0, 5) is kept: the parent's yaw of 90 turns it into
    // (5, 0, 0), and the parent's position makes it (15, 0, 0).
    kept->transform().setParent(&parent->transform(), true);
    local->transform().setParent(&parent->transform(), false);

    EXPECT_TRUE(kept->transform().position() == Vector3(0, 0, 5));
    EXPECT_TRUE(local->transform().localPosition() == Vector3(0, 0, 5));
    EXPECT_TRUE(local->transform().position() == Vector3(15, 0, 0))
        << "yaw +90 turns forward into right";
    EXPECT_TRUE(local->transform().forward() == Vector3::right());
    EXPECT_EQ(parent->transform().childCount(), 2u);
    // Children are indexed in the order they were attached, so the second one is Local.
    EXPECT_EQ(parent->transform().child(1)->gameObject(), local);
}

TEST_F(HierarchyTest, FindingSkipsInactiveObjectsAndFollowsHierarchyOrder) {
    GameObject* first = world->createObject("Twin");
    GameObject* holder = world->createObject("Holder");
    GameObject* second = world->createObject("Twin", &holder->transform());
    second->setTag("Coin");
    GameObject* third = world->createObject("Twin");
    third->setTag("Coin");

    EXPECT_EQ(world->find("Twin"), first);
    first->setActive(false);
    EXPECT_EQ(world->find("Twin"), second) << "children of an earlier root come before later roots";
    // Switches off the child through its parent: its own flag stays set, yet searches by name, tag
    // and path all skip it.
    holder->setActive(false);
    EXPECT_FALSE(second->activeInHierarchy());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(world->find("Twin"), third);
    EXPECT_EQ(world->findAllWithTag("Coin"), (std::vector<GameObject*>{third}));
    EXPECT_EQ(world->find("Holder/Twin"), nullptr);
    holder->setActive(true);
    EXPECT_EQ(world->find("Holder/Twin"), second);
}

TEST_F(HierarchyTest, ComponentSearchesTellLiveFromAll) {
    registerRecorder();
    GameObject* off = world->createObject("Off");
    auto* hidden = off->addComponent<Recorder>();
    off->setActive(false);
    GameObject* on = world->createObject("On");
    auto* disabled = on->addComponent<Recorder>();
    disabled->setEnabled(false);
    auto* live = on->addComponent<Recorder>();

    // Three degrees of search: this one needs an enabled component on an active object. Finding
    // all takes in disabled components and inactive objects, and passing false drops those on
    // inactive objects but still returns disabled ones.
    EXPECT_EQ(world->findComponent<Recorder>(), live);
    EXPECT_EQ(world->findAllComponents<Recorder>(),
              (std::vector<Recorder*>{hidden, disabled, live}));
    EXPECT_EQ(world->findAllComponents<Recorder>(false), (std::vector<Recorder*>{disabled, live}));
}

TEST_F(HierarchyTest, DestroyFormsTakeEffectWhenTheySay) {
    GameObject* deferred = world->createObject("Deferred");
    GameObject* delayed = world->createObject("Delayed");
    GameObject* atOnce = world->createObject("AtOnce");
    Ref<GameObject> deferredRef(deferred), delayedRef(delayed);

    world->destroy(*deferred);
    // The frames run below last 0.02 s each: after one, 0.02 s is short of 0.05 s and the object
    // lives; after three, 0.06 s is past it.
    world->destroy(*delayed, 0.05f);
    world->destroyImmediate(*atOnce);
    EXPECT_EQ(world->find("AtOnce"), nullptr);
    EXPECT_NE(world->find("Deferred"), nullptr)
        << "a deferred destroy waits for the end of the frame";
    frames(1);
    EXPECT_FALSE(deferredRef);
    EXPECT_TRUE(delayedRef);
    frames(2);
    EXPECT_FALSE(delayedRef) << "0.06 s passed";
}

// Calls that would break what the world is running are refused with a logged error and do
// nothing; the same calls go through once the world is done.
TEST_F(HierarchyTest, ThePhaseLockRefusesCallsThatBreakWhatIsRunning) {
    struct Case {
        const char* call;
        std::function<void(GameObject& target, GameObject& holder)> during;  // runs mid-walk
        // True while the call has had no effect. It is expected to be true after the refused call
        // and false after the accepted one.
        std::function<bool(GameObject& target, GameObject& holder)> undone;
        const char* logged;
    };
    // The first case looks its target up by name instead of using the reference, because the
    // accepted call destroys the object and leaves the reference dangling.
    const Case cases[] = {
        {"destroying an object at once",
         [this](GameObject& target, GameObject&) { world->destroyImmediate(target); },
         [this](GameObject&, GameObject&) { return world->find("Target") != nullptr; },
         "destroying at once \"Target\" is refused while the hierarchy is being walked"},
        {"destroying a component at once",
         [this](GameObject& target, GameObject&) {
             // A refused component destroy is logged under the name of the object that holds it,
             // so the expected text is the same as in the case above.
             world->destroyImmediate(*target.getComponent<Recorder>());
         },
         [](GameObject& target, GameObject&) { return target.getComponent<Recorder>() != nullptr; },
         "destroying at once \"Target\" is refused while the hierarchy is being walked"},
        {"re-parenting",
         [](GameObject& target, GameObject& holder) {
             target.transform().setParent(&holder.transform());
         },
         [](GameObject& target, GameObject&) { return target.transform().parent() == nullptr; },
         "re-parenting \"Target\" is refused while the hierarchy is being walked"},
    };
    for (const Case& c : cases) {
        Log::clear();
        GameObject* target = world->createObject("Target");
        target->addComponent<Recorder>();
        GameObject* holder = world->createObject("Holder");
        bool done = false;
        // Target was created first, so the walk has already passed it when the call is made from
        // Holder. The flag limits the call to one per walk.
        world->forEachObject([&](GameObject& object) {
            if (object.name() == "Holder" && !done) {
                done = true;
                c.during(*target, *holder);
            }
        });
        EXPECT_TRUE(c.undone(*target, *holder)) << c.call << " during a walk";
        EXPECT_TRUE(logged(c.logged)) << c.call;
        // Removes the refusal just checked, so that the log must stay empty through the accepted
        // call.
        Log::clear();
        c.during(*target, *holder);
        EXPECT_FALSE(c.undone(*target, *holder)) << c.call << " after the walk";
        EXPECT_TRUE(Log::lines().empty()) << c.call;
        // What is left differs by case. Target may already be destroyed, may go with Holder as its
        // child, or may still be a root after losing only its component. That is why it is
        // searched for by name afterwards and the old pointer is not used.
        world->destroyImmediate(*holder);
        if (GameObject* left = world->find("Target")) {
            world->destroyImmediate(*left);
        }
    }
}

// An object being destroyed cannot be taken out of its tree by a handler: it goes with it.
TEST_F(HierarchyTest, AnObjectBeingDestroyedCannotBeReparented) {
    GameObject* parent = world->createObject("Parent");
    GameObject* child = world->createObject("Child", &parent->transform());
    auto* escape = child->addComponent<HookAction>();
    escape->actsIn = "onDestroy";
    // Runs while the parent's tree is being destroyed, when the child still exists and the call
    // can reach it. Had the move worked, the child would have become a root and outlived its
    // parent; the handle and the empty list of roots rule that out.
    escape->action = [&] { child->transform().setParent(nullptr); };
    const Ref<GameObject> childRef(child);
    world->destroyImmediate(*parent);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(logged("re-parenting \"Child\" is refused while the object is being destroyed"));
    EXPECT_TRUE(world->roots().empty());
}

// A handler of the last calls of an object being destroyed may destroy another of its components
// at once: every component still gets its last calls, once.
TEST_F(HierarchyTest, EveryComponentOfADestroyedObjectGetsItsLastCallsOnce) {
    GameObject* object = world->createObject("Box");
    const char* labels[] = {"first", "second", "third", "fourth"};
    std::vector<Recorder*> parts;
    for (const char* label : labels) {
        // Both branches give a Recorder pointer, as HookAction derives from Recorder; the cast
        // further down gets the hook back for the third part.
        auto* part = std::string(label) == "third" ? object->addComponent<HookAction>()
                                                   : object->addComponent<Recorder>();
        part->label = label;
        parts.push_back(part);
    }
    auto* third = static_cast<HookAction*>(parts[2]);
    third->actsIn = "onDestroy";
    // By then the first part has had its last call. It must not get a second one, and taking it
    // out must not make the loop over the parts skip the fourth.
    third->action = [&] { world->destroyImmediate(*parts[0]); };
    // Drops what was recorded while the parts were being added.
    Recorder::lines().clear();
    world->destroyImmediate(*object);
    std::vector<std::string> destroyed;
    // Keeps only the destroy calls, since the recorder may hold other calls made on the way out.
    for (const std::string& line : Recorder::lines()) {
        if (line.find("onDestroy") != std::string::npos) {
            destroyed.push_back(line);
        }
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"0 first onDestroy", "0 second onDestroy",
                                                   "0 third onDestroy", "0 fourth onDestroy"}));
}

// Opening a scene at once is refused during a frame (the frame would go on in another scene);
// loading it replaces the scene at the frame's end.
TEST_F(HierarchyTest, OpeningASceneAtOnceIsRefusedDuringAFrame) {
    open("Lifecycle");
    auto* opener = world->createObject("Opener")->addComponent<HookAction>();
    opener->actsIn = "update";
    std::optional<LoadError> refused;
    // The result is empty if the scene opened and also if the handler never ran, so the assertion
    // after the frame rules out both.
    opener->action = [&] { refused = scenes->openNow("Second"); };
    frames(1);
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->text().find("cannot be opened at once during a frame"), std::string::npos)
        << refused->text();
    // The refusal reaches the caller as a returned error and the log as an error line; both are
    // checked.
    EXPECT_TRUE(logged("opening the scene at once \"Second\" is refused during a frame"));
    EXPECT_EQ(scenes->activeSceneName(), "Lifecycle");
    // The object was added by hand after the scene was opened, so finding it shows that the scene
    // was not replaced or reloaded.
    EXPECT_NE(world->find("Opener"), nullptr);
    // The same call is accepted once no frame is running, and an empty result means success.
    EXPECT_FALSE(scenes->openNow("Second").has_value()) << "between frames";
    EXPECT_EQ(scenes->activeSceneName(), "Second");
}

}  // namespace
}  // namespace engine::testing
