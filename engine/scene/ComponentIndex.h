#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The world's components by type, so that finding the components of a type costs what there
// are of them, not what the world holds. The index is rebuilt in one walk of the hierarchy the
// first time it is asked after the hierarchy changed (an object placed, moved or destroyed, a
// component added or removed); frames that change nothing never walk it. Answers keep the
// hierarchy's order (parents before children, an object's components in their order), as a walk
// would find them.
class ComponentIndex {
public:
    // Whether a component is of the type asked for (a cast test).
    using Test = bool (*)(const Component&);

    void markStale() { stale_ = true; }
    bool stale() const { return stale_; }

    // Every component under these roots that passes `is`, the test for `type`.
    const std::vector<Component*>& of(std::type_index type, Test is,
                                      const std::vector<std::unique_ptr<GameObject>>& roots);

    // How often it was rebuilt: a frame that changes nothing adds none.
    std::uint64_t rebuilds() const { return rebuilds_; }

private:
    struct Entry {
        std::uint32_t order;  // in the hierarchy walk
        Component* component;
    };

    void rebuild(const std::vector<std::unique_ptr<GameObject>>& roots);
    std::vector<Component*> gather(Test is) const;

    bool stale_ = true;
    std::uint64_t rebuilds_ = 0;
    std::unordered_map<std::type_index, std::vector<Entry>> byClass_;  // by the exact class
    std::unordered_map<std::type_index, std::vector<Component*>> answers_;
};

}  // namespace engine
