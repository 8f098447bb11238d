/*
 * Checks the world's component queries against a plain walk of the hierarchy that serves as the
 * reference answer. One test applies a chain of changes to a small tree of objects, and after each
 * one compares the full list, the active-only list and the single find with that walk. The other
 * reads the rebuild counter to show that the index is rebuilt by a query after a change, not by
 * frames or repeated queries.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

// Two classes of one kind, so that an answer merges classes back into hierarchy order.
class Part : public Behaviour {};
class Wheel : public Part {};
class Door : public Part {};

// The parts as a walk of the hierarchy finds them: what the index must answer.
std::vector<Part*> walkedParts(const World& world, bool includeInactive) {
    // Only the object's activity filters here: a disabled part on an active object is still
    // listed, so `false` leaves out inactive objects, not disabled parts.
    std::vector<Part*> found;
    world.forEachObject([&](GameObject& object) {
        if (includeInactive || object.activeInHierarchy()) {
            for (Part* part : object.getComponents<Part>()) {
                found.push_back(part);
            }
        }
    });
    return found;
}

// Walks inactive objects too and leaves the choice to isLive(), so a switched-off part is passed
// over in favour of the next one in hierarchy order.
Part* firstLivePart(const World& world) {
    for (Part* part : walkedParts(world, true)) {
        if (part->isLive()) {
            return part;
        }
    }
    return nullptr;
}

class ComponentIndexTest : public WorldFixture {};

// After every kind of change the answers are what a walk finds, in the walk's order.
TEST_F(ComponentIndexTest, AnswersFollowEveryChangeInHierarchyOrder) {
    GameObject* car = world->createObject("Car");
    GameObject* shed = world->createObject("Shed");
    GameObject* cab = world->createObject("Cab", &car->transform());
    // The steps build on each other and must stay in this order: the lambdas share these pointers,
    // and car and cab may not be touched once their destroying step has run.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"parts added",
         [&] {
             // Added out of hierarchy order, the shed first, so an index that kept the order of
             // adding would fail.
             shed->addComponent<Door>();
             cab->addComponent<Door>();
             car->addComponent<Wheel>();
             car->addComponent<Door>();
         }},
        {"an object made under another",
         [&] { world->createObject("Trailer", &car->transform())->addComponent<Wheel>(); }},
        {"a tree placed",
         [&] {
             // Built outside the world, so both parts arrive through the single adopt call.
             auto tree = std::make_unique<GameObject>("Bike");
             tree->addComponent<Wheel>();
             auto spoke = std::make_unique<GameObject>("Spoke");
             spoke->addComponent<Door>();
             tree->transform().addDetachedChild(std::move(spoke));
             world->adopt(std::move(tree), &shed->transform());
         }},
        {"moved under another parent", [&] { cab->transform().setParent(&shed->transform()); }},
        {"made a root", [&] { cab->transform().setParent(nullptr); }},
        {"an object switched off", [&] { shed->setActive(false); }},
        {"a part switched off", [&] { car->getComponent<Wheel>()->setEnabled(false); }},
        {"a part destroyed at once", [&] { world->destroyImmediate(*car->getComponent<Door>()); }},
        {"an object destroyed at once", [&] { world->destroyImmediate(*cab); }},
        {"an object destroyed at the frame's end",
         [&] {
             // The destroy is deferred, so the step must run before the comparison; Trailer goes
             // with its parent.
             world->destroy(*car);
             world->step(0.02f);
         }},
        {"an object switched on", [&] { shed->setActive(true); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_EQ(world->findAllComponents<Part>(), walkedParts(*world, true));
        EXPECT_EQ(world->findAllComponents<Part>(false), walkedParts(*world, false));
        EXPECT_EQ(world->findComponent<Part>(), firstLivePart(*world));
        // Every part here is a Wheel or a Door, so the two counts must add up to the whole.
        EXPECT_EQ(
            world->findAllComponents<Wheel>().size() + world->findAllComponents<Door>().size(),
            walkedParts(*world, true).size());
    }
    EXPECT_EQ(world->findAllComponents<Part>().size(), 3u)
        << "the shed's door, the bike and its spoke";
}

// The index is built once for any number of answers, and a frame that changes nothing leaves it.
TEST_F(ComponentIndexTest, FramesThatChangeNothingDoNotRebuildIt) {
    world->createObject("Car")->addComponent<Wheel>();
    // Queried for its effect alone: the first build must be over before the counter is read.
    world->findAllComponents<Part>();
    const std::uint64_t built = world->componentIndexRebuilds();
    for (int frame = 0; frame < 5; ++frame) {
        world->step(0.02f);
        EXPECT_EQ(world->findAllComponents<Wheel>().size(), 1u);
        EXPECT_NE(world->findComponent<Part>(), nullptr);
    }
    EXPECT_EQ(world->componentIndexRebuilds(), built);
    world->createObject("Bike")->addComponent<Wheel>();
    EXPECT_EQ(world->findAllComponents<Wheel>().size(), 2u);
    // Read after the query, since creating Bike alone need not rebuild anything.
    EXPECT_EQ(world->componentIndexRebuilds(), built + 1);
}

}  // namespace
}  // namespace engine::testing
