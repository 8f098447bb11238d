#include <gtest/gtest.h>

#include "engine/scene/World.h"

#include "tests/engine/scene/Recorder.h"
#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

class HierarchyTest : public WorldFixture {};

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    GameObject* parent = world->createObject("Parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    GameObject* kept = world->createObject("Kept");
    kept->transform().setPosition({0, 0, 5});
    GameObject* local = world->createObject("Local");
    local->transform().setLocalPosition({0, 0, 5});

    kept->transform().setParent(&parent->transform(), true);
    local->transform().setParent(&parent->transform(), false);

    EXPECT_TRUE(kept->transform().position() == Vector3(0, 0, 5));
    EXPECT_TRUE(local->transform().localPosition() == Vector3(0, 0, 5));
    EXPECT_TRUE(local->transform().position() == Vector3(15, 0, 0))
        << "yaw +90 turns forward into right";
    EXPECT_TRUE(local->transform().forward() == Vector3::right());
    EXPECT_EQ(parent->transform().childCount(), 2u);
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

}  // namespace
}  // namespace engine::testing
