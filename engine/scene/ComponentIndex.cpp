/*
 * Answers queries for components by type from lists grouped by exact class. A query first rebuilds
 * those lists if the hierarchy was marked stale, then returns the stored answer for its type or
 * gathers one and stores it. Each entry carries its number in the walk, which lets lists of
 * several classes be merged back into hierarchy order.
 */
#include "engine/scene/ComponentIndex.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

const std::vector<Component*>& ComponentIndex::of(
    std::type_index type, Test is, const std::vector<std::unique_ptr<GameObject>>& roots) {
    if (stale_) {
        rebuild(roots);
    }
    // Answers are stored by type alone, so a type must always come with the same test. The
    // returned reference holds until the next rebuild clears the answers; adding other types does
    // not move it.
    auto found = answers_.find(type);
    if (found == answers_.end()) {
        found = answers_.emplace(type, gather(is)).first;
    }
    return found->second;
}

void ComponentIndex::rebuild(const std::vector<std::unique_ptr<GameObject>>& roots) {
    // Emptying the lists rather than the map keeps their storage for the refill.
    for (auto& [type, entries] : byClass_) {
        entries.clear();
    }
    answers_.clear();
    std::uint32_t order = 0;
    std::vector<const GameObject*> stack;
    // Pushed last to first, so that the first root is popped first; children below are pushed the
    // same way.
    for (std::size_t i = roots.size(); i-- > 0;) {
        stack.push_back(roots[i].get());
    }
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        for (const auto& component : object->components()) {
            byClass_[typeid(*component)].push_back({order++, component.get()});
        }
        const Transform& t = object->transform();
        for (std::size_t i = t.childCount(); i-- > 0;) {
            stack.push_back(t.child(i)->gameObject());
        }
    }
    // gather() reads the front entry of each list, so a class with no components left must not
    // stay.
    std::erase_if(byClass_, [](const auto& entry) { return entry.second.empty(); });
    stale_ = false;
    ++rebuilds_;
}

// The components of every class that passes the test, merged back into hierarchy order.
std::vector<Component*> ComponentIndex::gather(Test is) const {
    std::vector<const std::vector<Entry>*> classes;
    std::size_t count = 0;
    for (const auto& [type, entries] : byClass_) {
        // One component speaks for its whole list, as all entries share the same exact class and
        // pass or fail the test alike.
        if (is(*entries.front().component)) {
            classes.push_back(&entries);
            count += entries.size();
        }
    }
    std::vector<Entry> merged;
    merged.reserve(count);
    for (const std::vector<Entry>* entries : classes) {
        merged.insert(merged.end(), entries->begin(), entries->end());
    }
    // A single list is already in walk order. Two lists numbered 0, 3 and 1 are joined as 0, 3, 1
    // and need the sort.
    if (classes.size() > 1) {
        std::sort(merged.begin(), merged.end(),
                  [](const Entry& a, const Entry& b) { return a.order < b.order; });
    }
    std::vector<Component*> components;
    components.reserve(count);
    for (const Entry& entry : merged) {
        components.push_back(entry.component);
    }
    return components;
}

}  // namespace engine
