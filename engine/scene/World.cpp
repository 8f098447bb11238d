/*
 * Holds the running scene and drives it frame by frame. Objects enter through adopt, which places
 * them and then runs their creation steps; refreshLive turns later activity changes into enable
 * and disable calls, first starts wait in a queue, and retire gives a component its last calls
 * before its memory goes. step() runs the phases in a fixed order and leaves queued destroys to
 * the end. Those calls run component code that may change the scene, so the loops around them work
 * with Ref handles or indexes, and ticking_ keeps its slots in place until the frame's end.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

World* currentWorld = nullptr;

// Objects of a tree in hierarchy order (pre-order), as handles that survive changes.
std::vector<Ref<GameObject>> preOrder(GameObject& top) {
    std::vector<Ref<GameObject>> order;
    std::vector<GameObject*> stack{&top};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        order.emplace_back(object);
        const Transform& t = object->transform();
        // Pushed last to first, so the first child is popped next: with children A and B, A and
        // its whole subtree come out before B.
        for (std::size_t i = t.childCount(); i-- > 0;) {
            stack.push_back(t.child(i)->gameObject());
        }
    }
    return order;
}

// Counts a hierarchy walk for the phase lock while it lasts.
class WalkGuard {
public:
    explicit WalkGuard(int& walks) : walks_(walks) { ++walks_; }
    ~WalkGuard() { --walks_; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    int& walks_;
};

}  // namespace

const char* phaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Idle:
            return "between frames";
        case FramePhase::StartUp:
            return "the start-up steps";
        case FramePhase::PhysicsTicks:
            return "the physics ticks";
        case FramePhase::FrameTicks:
            return "the frame ticks";
        case FramePhase::Routines:
            return "the routines";
        case FramePhase::Render:
            return "rendering";
        case FramePhase::EndOfFrame:
            return "the end-of-frame routines";
        case FramePhase::Deferred:
            return "the deferred work";
    }
    return "an unknown phase";
}

World::World() {
    assert(currentWorld == nullptr && "only one world at a time");
    currentWorld = this;
    Time::state() = Time::State{};
}

World::~World() {
    // Routines go first, while the scene's objects still exist, and currentWorld is cleared last,
    // so destructors run by roots_.clear() can still reach World::current().
    routines_.clear();
    roots_.clear();
    currentWorld = nullptr;
}

World& World::current() {
    assert(currentWorld != nullptr && "no world exists");
    return *currentWorld;
}

bool World::exists() {
    return currentWorld != nullptr;
}

// ---- Objects ---------------------------------------------------------------------------------

GameObject* World::createObject(std::string name, Transform* parent) {
    return adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* World::adopt(std::unique_ptr<GameObject> tree, Transform* parent) {
    GameObject* raw = tree.get();
    std::vector<std::unique_ptr<GameObject>> trees;
    trees.push_back(std::move(tree));
    adopt(std::move(trees), parent);
    return raw;
}

// Works in two passes: all trees are placed and flagged before the first creation step runs, so an
// awake() in one tree can already find objects of another. Under a parent outside the scene the
// trees are placed without creation steps.
void World::adopt(std::vector<std::unique_ptr<GameObject>> trees, Transform* parent) {
    std::vector<Ref<GameObject>> placed;
    for (auto& tree : trees) {
        GameObject& object = *tree;
        auto& siblings = parent != nullptr ? parent->childStorage() : roots_;
        object.transform_.parent_ = parent;
        siblings.push_back(std::move(tree));
        hierarchyChanged();
        const bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
        object.refreshActiveInHierarchy(parentActive);
        placeInScene(object, parent == nullptr || parent->gameObject()->inScene_);
        placed.emplace_back(&object);
    }
    for (const Ref<GameObject>& object : placed) {
        if (object && object->inScene_ && object->activeInHierarchy()) {
            awakeTree(*object);
        }
    }
}

void World::placeInScene(GameObject& top, bool inScene) {
    for (const Ref<GameObject>& object : preOrder(top)) {
        object->inScene_ = inScene;
    }
}

std::vector<std::unique_ptr<GameObject>>& World::siblingsOf(GameObject& object) {
    Transform* parent = object.transform_.parent_;
    return parent != nullptr ? parent->childStorage() : roots_;
}

// Hands ownership to the caller; dropping the result destroys the object and its subtree. The
// object's parent_ is left as it was.
std::unique_ptr<GameObject> World::detach(GameObject& object) {
    auto& siblings = siblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& o) { return o.get() == &object; });
    assert(it != siblings.end());
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    hierarchyChanged();
    return owned;
}

// Queues the id, not the pointer, so a target that is gone by its due time is simply skipped, as
// is a second request for the same one. A negative delay counts as zero.
void World::destroy(GameObject& object, float delay) {
    pendingDestroys_.push_back({object.id(), Time::clockAfter(std::max(0.0f, delay)), false});
}

void World::destroy(Component& component, float delay) {
    pendingDestroys_.push_back({component.id(), Time::clockAfter(std::max(0.0f, delay)), true});
}

void World::destroyImmediate(GameObject& object) {
    if (object.destroying_ || (walks_ > 0 && refuses("destroying at once", object.name(),
                                                     "while the hierarchy is being walked"))) {
        return;
    }
    // The whole subtree is flagged before any last call runs, so an onDisable() or onDestroy()
    // cannot destroy or re-parent a flagged object on its own halfway through. Components get
    // these calls while the objects around them still exist.
    const std::vector<Ref<GameObject>> doomed = preOrder(object);
    for (const Ref<GameObject>& o : doomed) {
        o->destroying_ = true;
    }
    for (const Ref<GameObject>& o : doomed) {
        if (!o) {
            continue;
        }
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            retire(*o->components_[i]);
        }
    }
    if (Object::resolve(object.id()) != nullptr) {
        detach(object).reset();
    }
}

void World::destroyImmediate(Component& component) {
    GameObject* owner = component.gameObject();
    if (walks_ > 0 &&
        refuses("destroying at once", component.name(), "while the hierarchy is being walked")) {
        return;
    }
    // Tested before owner is read below: a component that still exists means the owner holding it
    // does too.
    Ref<Component> target(&component);
    retire(component);
    // An object being destroyed walks its component list: the component goes with it.
    if (!target || owner->destroying_) {
        return;
    }
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        list.erase(it);
        hierarchyChanged();
    }
}

// Takes a component out of every schedule and gives it its last calls.
void World::retire(Component& component) {
    Ref<Component> alive(&component);
    if (component.liveNotified_) {
        // The flag is cleared before the call, so a nested pass does not send onDisable() twice;
        // awake_ is handled the same way for onDestroy().
        component.liveNotified_ = false;
        component.onDisable();
    }
    // onDisable() may have destroyed the component, so nothing on it is read before this check.
    if (!alive) {
        return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        routines_.stopAllOf(behaviour->id());
        if (behaviour->awake_ && behaviour->tickSlot_ < ticking_.size() &&
            ticking_[behaviour->tickSlot_] == behaviour) {
            // The slot is emptied, not erased, because a tick loop may be running over the list;
            // compactTickList closes the gap at the end of a frame.
            ticking_[behaviour->tickSlot_] = nullptr;
            ++retiredTicks_;
        }
    }
    if (component.awake_) {
        component.awake_ = false;
        component.onDestroy();
    }
}

void World::keepAlive(GameObject& object) {
    if (object.transform_.parent_ != nullptr) {
        Log::warning("Only root objects can be kept alive across scene loads: " + object.name());
        return;
    }
    object.keepAlive_ = true;
}

// Roots are collected first because destroyImmediate erases from roots_, and one root's last calls
// may destroy another. Only the flag on the root counts; its children share its fate.
void World::clearScene() {
    std::vector<Ref<GameObject>> doomed;
    for (const auto& root : roots_) {
        if (!root->keepAlive_) {
            doomed.emplace_back(root.get());
        }
    }
    for (const Ref<GameObject>& root : doomed) {
        if (root) {
            destroyImmediate(*root);
        }
    }
}

// ---- Activation and the creation step --------------------------------------------------------

// Sets the active flag of every object in the subtree first, then runs their calls, so that a
// creation step or enable call sees the whole subtree as it now is (as loading does).
void World::applyActivation(GameObject& top) {
    const Transform* parent = top.transform_.parent_;
    const bool parentActive = parent == nullptr || parent->gameObject()->activeInHierarchy();
    std::vector<Ref<GameObject>> changed;
    for (const Ref<GameObject>& object : preOrder(top)) {
        // Pre-order means the parent's flag is already the new one when a child reads it. A
        // switched-off object under an active parent gives false, and so does everything below it.
        const bool above = object.get() == &top
                               ? parentActive
                               : object->transform_.parent_->gameObject()->activeInHierarchy_;
        const bool active = above && object->activeSelf_;
        if (active != object->activeInHierarchy_) {
            object->activeInHierarchy_ = active;
            changed.push_back(object);
        }
    }
    for (const Ref<GameObject>& object : changed) {
        if (object) {
            followActiveFlag(*object);
        }
    }
}

// Brings an object's components in line with its active flag as it is now (a call made earlier
// may have changed it again): creation steps for components never created, among them those
// added while the object was inactive, enable or disable calls, and routines stopped when it went
// inactive.
void World::followActiveFlag(GameObject& object) {
    Ref<GameObject> alive(&object);
    const bool active = object.activeInHierarchy_;
    if (active) {
        object.awake_ = true;
    }
    // The size is read again on each pass, so components appended by an earlier call are visited
    // as well, and alive ends the loop if the object is destroyed.
    for (std::size_t i = 0; alive && i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (active && !c.awake_) {
            awakeComponent(c);
            continue;
        }
        if (!active) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) {
                routines_.stopAllOf(behaviour->id());
            }
        }
        refreshLive(c);
    }
}

// Gives creation steps to active objects that never had one. Those with awake_ set are skipped, so
// it can follow applyActivation without repeating calls.
void World::awakeTree(GameObject& top) {
    for (const Ref<GameObject>& object : preOrder(top)) {
        if (object && object->activeInHierarchy_ && !object->awake_) {
            followActiveFlag(*object);
        }
    }
}

void World::awakeComponent(Component& component) {
    Ref<Component> alive(&component);
    // Set before awake() runs, so a nested activation pass does not create the component twice.
    component.awake_ = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        // The slot lets retire find this entry without a search. Being listed is not enough to
        // tick: the loops also require started_ and isLive().
        behaviour->tickSlot_ = ticking_.size();
        ticking_.push_back(behaviour);
    }
    component.awake();
    if (alive) {
        refreshLive(component);
    }
}

// Compares the present state with the last one announced, so repeated calls send nothing and
// onEnable() and onDisable() alternate. The record is updated before the call, so a nested change
// is judged against the new state.
void World::refreshLive(Component& component) {
    if (!component.awake_) {
        return;
    }
    const bool live = component.isLive();
    if (live == component.liveNotified_) {
        return;
    }
    component.liveNotified_ = live;
    if (live) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            queueStart(*behaviour);
        }
        component.onEnable();
    } else {
        component.onDisable();
    }
}

// The queued flag prevents a second entry when a component is switched off and on before its
// start; started_ makes start() a one-time call.
void World::queueStart(Behaviour& behaviour) {
    if (!behaviour.started_ && !behaviour.queuedForStart_) {
        behaviour.queuedForStart_ = true;
        startQueue_.emplace_back(&behaviour);
    }
}

// ---- The phase lock --------------------------------------------------------------------------

bool World::refuses(std::string_view call, const std::string& name, const char* reason) const {
    Log::error("World: " + std::string(call) + " \"" + name + "\" is refused " + reason + " (" +
               phaseName(phase_) + ")");
    return true;
}

bool World::allowsSceneReplacement(std::string_view scene) const {
    // Deferred work is the one phase of a frame where replacement is allowed, since the ticks,
    // routines and rendering are done by then.
    const bool midFrame = stepping_ && phase_ != FramePhase::Deferred;
    return !(midFrame &&
             refuses("opening the scene at once", std::string(scene),
                     "during a frame: load it to replace the scene at the frame's end"));
}

bool World::allowsReparenting(const GameObject& object) const {
    if (object.destroying_) {
        return !refuses("re-parenting", object.name(), "while the object is being destroyed");
    }
    return !(walks_ > 0 &&
             refuses("re-parenting", object.name(), "while the hierarchy is being walked"));
}

// ---- Finding ---------------------------------------------------------------------------------

bool World::visitUntil(const std::function<bool(GameObject&)>& visit) const {
    const WalkGuard walking(walks_);
    std::vector<GameObject*> stack;
    for (std::size_t i = roots_.size(); i-- > 0;) {
        stack.push_back(roots_[i].get());
    }
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        if (visit(*object)) {
            return true;
        }
        const Transform& t = object->transform();
        for (std::size_t i = t.childCount(); i-- > 0;) {
            stack.push_back(t.child(i)->gameObject());
        }
    }
    return false;
}

void World::forEachObject(const std::function<void(GameObject&)>& visit) const {
    visitUntil([&](GameObject& object) {
        visit(object);
        return false;
    });
}

// For "a/b/c" the first active object named "a", at any depth, is the start and the rest is
// searched below it. If the path fails there, no other "a" is tried. Checking the last object's
// hierarchy flag also covers the objects between.
GameObject* World::find(std::string_view name) const {
    const auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        GameObject* top = find(name.substr(0, slash));
        Transform* below = top != nullptr ? top->transform().find(name.substr(slash + 1)) : nullptr;
        return below != nullptr && below->gameObject()->activeInHierarchy() ? below->gameObject()
                                                                            : nullptr;
    }
    GameObject* found = nullptr;
    visitUntil([&](GameObject& object) {
        if (object.activeInHierarchy() && object.name() == name) {
            found = &object;
            return true;
        }
        return false;
    });
    return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    visitUntil([&](GameObject& object) {
        if (object.activeInHierarchy() && object.tag() == tag) {
            found = &object;
            return true;
        }
        return false;
    });
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    forEachObject([&](GameObject& object) {
        if (object.activeInHierarchy() && object.tag() == tag) {
            found.push_back(&object);
        }
    });
    return found;
}

// ---- The frame -------------------------------------------------------------------------------

void World::step(float deltaTime) {
    if (stepping_) {
        Log::error("World::step called during a frame; ignored");
        return;
    }
    stepping_ = true;
    // A stall counts as a capped frame for every clock alike, so they never drift apart.
    deltaTime = std::min(deltaTime, Time::kMaximumDeltaTime);
    beginFrame(deltaTime);       // clocks and input first, so every phase sees this frame's values
    runPhysicsTicks(deltaTime);  // fixed ticks catch up with game time, each followed by the
                                 // physics step and its events
    runStartUps();  // components made live during the physics ticks start before their first frame
                    // tick
    runFrameTicks();
    resumeRoutines();  // waits of one frame resume after the next frame's ticks
    renderFrame();
    resumeEndOfFrameRoutines();  // end-of-frame waits see the finished frame
    runDeferredWork();           // destroys and scene loads last, after everything else ran
    phase_ = FramePhase::Idle;
    stepping_ = false;
}

void World::beginFrame(float deltaTime) {
    Time::State& time = Time::state();
    ++time.frameCount;
    time.deltaTime = deltaTime;
    time.clock += Time::toClock(deltaTime);
    for (auto& s : systems_) {
        s->beginFrame(deltaTime);
    }
    runStartUps();
}

void World::runStartUps() {
    const FramePhase previous = phase_;
    phase_ = FramePhase::StartUp;
    // start() may make further components live; they join the queue and start in this pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i].get();
        if (b == nullptr) {
            continue;
        }
        // Cleared even when start() is not due: a component switched off meanwhile drops out here,
        // and refreshLive queues it again when it comes back.
        b->queuedForStart_ = false;
        if (!b->started_ && b->isLive()) {
            b->started_ = true;
            b->start();
        }
    }
    startQueue_.clear();
    phase_ = previous;
}

// Unspent time stays in the accumulator: with a step of 20 clock units, a frame of 50 runs two
// ticks and keeps 10, and a second such frame makes 60 and runs three. A frame shorter than the
// step may run none.
void World::runPhysicsTicks(float deltaTime) {
    Time::State& time = Time::state();
    // Ticks count on the game clock, so equal frame and fixed steps make one tick per frame.
    const std::int64_t step = Time::toClock(time.fixedDeltaTime);
    physicsAccumulator_ += Time::toClock(deltaTime);
    while (physicsAccumulator_ >= step && step > 0) {
        physicsAccumulator_ -= step;
        time.fixedClock += step;
        // Components made live by the previous tick start before this one. The phase is set
        // afterwards because runStartUps restores the one it found.
        runStartUps();
        phase_ = FramePhase::PhysicsTicks;
        time.inPhysicsTick = true;
        // The count is fixed up front, so behaviours created during the tick wait for the next
        // one; entries are read by index because the list may reallocate.
        const std::size_t count = ticking_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = ticking_[i];
            if (b != nullptr && b->ticksPhysics_ && b->started_ && b->isLive()) {
                b->fixedUpdate();
            }
        }
        for (auto& s : systems_) {
            s->physicsStep(time.fixedDeltaTime);
        }
        time.inPhysicsTick = false;
    }
}

void World::runFrameTicks() {
    phase_ = FramePhase::FrameTicks;
    const std::size_t count = ticking_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = ticking_[i];
        if (b != nullptr && b->ticksFrames_ && b->started_ && b->isLive()) {
            b->update();
        }
    }
}

void World::resumeRoutines() {
    phase_ = FramePhase::Routines;
    routines_.resumeFrameWaits(Time::frameCount(), Time::clock());
}

void World::renderFrame() {
    phase_ = FramePhase::Render;
    for (auto& s : systems_) {
        s->render();
    }
}

void World::resumeEndOfFrameRoutines() {
    phase_ = FramePhase::EndOfFrame;
    routines_.resumeEndOfFrameWaits();
}

void World::runDeferredWork() {
    phase_ = FramePhase::Deferred;
    runDueDestroys();
    for (auto& s : systems_) {
        s->deferredWork();
    }
    compactTickList();
}

// Due entries are moved out before anything is destroyed, because last calls may queue more
// destroys into pendingDestroys_. Those wait for a later frame's pass.
void World::runDueDestroys() {
    const std::int64_t now = Time::clock();
    std::vector<PendingDestroy> due;
    std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
        if (p.due <= now) {
            due.push_back(p);
            return true;
        }
        return false;
    });
    for (const PendingDestroy& p : due) {
        Object* target = Object::resolve(p.target);
        if (target == nullptr) {
            continue;
        }
        // An id does not tell objects from components, so the flag stored with the request picks
        // the cast.
        if (p.isComponent) {
            destroyImmediate(static_cast<Component&>(*target));
        } else {
            destroyImmediate(static_cast<GameObject&>(*target));
        }
    }
}

// Runs after the frame's tick loops, since it moves entries. The order is kept and each slot
// renumbered: with A, an empty slot and B, the entry B moves from slot 2 to 1.
void World::compactTickList() {
    if (retiredTicks_ == 0) {
        return;
    }
    std::erase(ticking_, nullptr);
    for (std::size_t i = 0; i < ticking_.size(); ++i) {
        ticking_[i]->tickSlot_ = i;
    }
    retiredTicks_ = 0;
}

}  // namespace engine
