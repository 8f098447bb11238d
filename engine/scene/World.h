#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentIndex.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

enum class FramePhase {
    Idle,
    StartUp,
    PhysicsTicks,
    FrameTicks,
    Routines,
    Render,
    EndOfFrame,
    Deferred,
};

// The name of a phase, for messages.
const char* phaseName(FramePhase phase);

// The running game: the objects in the scene, the systems, the routines and the frame loop.
// There is one world at a time; components reach it through World::current().
//
// The phase lock: a call that would break what the world is running is refused, logged as an
// error naming the call and what it was for, and does nothing:
// - replacing the scene at once (SceneManager::openNow) during a frame, before its deferred
//   work: the frame's phases would go on with the objects of another scene (loadScene replaces
//   it at the end of the frame);
// - destroying at once, or re-parenting, while the world walks its hierarchy for a visitor
//   (forEachObject, the find functions): the walk holds the objects it has yet to visit;
// - re-parenting an object that is being destroyed: it would leave its tree half destroyed.
// A component destroyed at once while its object is being destroyed gets its last calls at once
// and goes with the object.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool exists();

    // Systems are owned by the world and outlive every object in it.
    template <class S>
    S* addSystem(std::unique_ptr<S> system) {
        S* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class S>
    S* system() const {
        for (const auto& s : systems_) {
            if (auto* typed = dynamic_cast<S*>(s.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    // Creates an empty object in the scene, under parent or as a root.
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Places detached object trees in the scene (as roots or under parent) and runs the creation
    // steps of the active ones, after all of them are placed.
    void adopt(std::vector<std::unique_ptr<GameObject>> trees, Transform* parent = nullptr);
    GameObject* adopt(std::unique_ptr<GameObject> tree, Transform* parent = nullptr);

    // Destroys at the end of the frame, or once delay seconds of game time have passed.
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    // Destroys before returning: nothing of the object runs another step.
    void destroyImmediate(GameObject& object);
    void destroyImmediate(Component& component);
    // Keeps a root object alive across scene loads.
    void keepAlive(GameObject& object);
    // Destroys every root object that is not kept alive, at once.
    void clearScene();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // The first object in hierarchy order that is active in the hierarchy and has this name
    // (or this path of names separated by '/').
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Every object, in hierarchy order (parents before children), active or not.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // The first live component of type T, in hierarchy order. While the hierarchy has changed
    // since the index was last built, this walks it as far as the first one rather than
    // rebuilding the index for one answer (a chain of placements each asking stays cheap).
    template <class T>
    T* findComponent() const {
        static_assert(std::is_base_of_v<Component, T>);
        if (index_.stale()) {
            return walkToComponent<T>();
        }
        for (Component* c : componentsOf<T>()) {
            if (c->isLive()) {
                return static_cast<T*>(c);
            }
        }
        return nullptr;
    }
    // Every component of type T, in hierarchy order, on inactive objects too unless excluded.
    template <class T>
    std::vector<T*> findAllComponents(bool includeInactive = true) const {
        static_assert(std::is_base_of_v<Component, T>);
        const std::vector<Component*>& all = componentsOf<T>();
        std::vector<T*> found;
        found.reserve(all.size());
        for (Component* c : all) {
            if (includeInactive || c->gameObject()->activeInHierarchy()) {
                found.push_back(static_cast<T*>(c));
            }
        }
        return found;
    }
    // How often the component index was rebuilt (for benchmarks and tests).
    std::uint64_t componentIndexRebuilds() const { return index_.rebuilds(); }

    // Runs one frame of deltaTime seconds (at most Time::kMaximumDeltaTime).
    void step(float deltaTime);
    FramePhase phase() const { return phase_; }
    // The phase lock's checks; each logs why it refuses.
    bool allowsSceneReplacement(std::string_view scene) const;
    bool allowsReparenting(const GameObject& object) const;
    RoutineScheduler& routines() { return routines_; }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    // The phases of a frame, in order.
    void beginFrame(float deltaTime);
    void runStartUps();
    void runPhysicsTicks(float deltaTime);
    void runFrameTicks();
    void resumeRoutines();
    void renderFrame();
    void resumeEndOfFrameRoutines();
    void runDeferredWork();

    void applyActivation(GameObject& top);
    void followActiveFlag(GameObject& object);
    void awakeTree(GameObject& top);
    void awakeComponent(Component& component);
    void refreshLive(Component& component);
    void queueStart(Behaviour& behaviour);
    void retire(Component& component);
    std::unique_ptr<GameObject> detach(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& siblingsOf(GameObject& object);
    void placeInScene(GameObject& top, bool inScene);
    void compactTickList();
    void runDueDestroys();
    bool visitUntil(const std::function<bool(GameObject&)>& visit) const;
    // Objects were placed, moved or destroyed, or components added or removed.
    void hierarchyChanged() { index_.markStale(); }

    template <class T>
    static bool isA(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
    template <class T>
    const std::vector<Component*>& componentsOf() const {
        return index_.of(typeid(T), &isA<T>, roots_);
    }
    template <class T>
    T* walkToComponent() const {
        T* found = nullptr;
        visitUntil([&](GameObject& object) {
            for (const auto& c : object.components()) {
                if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && typed->isLive()) {
                    found = typed;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    bool refuses(std::string_view call, const std::string& name, const char* reason) const;

    struct PendingDestroy {
        ObjectId target;
        std::int64_t due;  // on the game clock
        bool isComponent;
    };

    std::vector<std::unique_ptr<WorldSystem>> systems_;  // declared first: destroyed last
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Behaviour*> ticking_;  // in creation order; null where a behaviour went
    std::size_t retiredTicks_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::int64_t physicsAccumulator_ = 0;  // game clock units not yet ticked
    FramePhase phase_ = FramePhase::Idle;
    bool stepping_ = false;
    mutable int walks_ = 0;  // hierarchy walks under way
    mutable ComponentIndex index_;
};

}  // namespace engine
