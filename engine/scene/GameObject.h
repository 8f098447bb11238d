#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Behaviour;

// A scene object: a name, a tag, its own active flag, a transform and an ordered list of
// components. It is active in the hierarchy when it and every ancestor are active.
class GameObject : public Object {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Adds a component. On an object that is already live in the scene it is created at once
    // (its creation step runs before this returns).
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attach(std::move(component));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component) {
        return attach(std::move(component));
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First component of type T on this object, enabled or not.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // This object and its descendants, depth first, skipping inactive ones unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Convenience lookups in the current world (see World for the rules).
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

    bool isAwake() const { return awake_; }
    bool isBeingDestroyed() const { return destroying_; }
    bool keptAlive() const { return keepAlive_; }

private:
    friend class World;
    friend class Transform;

    Component* attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_{kUntagged};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once placed under an active parent or in the scene
    bool awake_ = false;
    bool destroying_ = false;
    bool keepAlive_ = false;
    bool inScene_ = false;  // placed in the world (roots or under a placed parent)
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = getComponent<T>()) {
        return own;
    }
    for (std::size_t i = 0; i < transform_.childCount(); ++i) {
        if (T* found =
                transform_.child(i)->gameObject()->getComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        if (!includeInactive && !object->activeInHierarchy_) {
            continue;
        }
        for (T* c : object->getComponents<T>()) {
            found.push_back(c);
        }
        for (std::size_t i = object->transform_.childCount(); i-- > 0;) {
            stack.push_back(object->transform_.child(i)->gameObject());
        }
    }
    return found;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject()->getComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace engine
