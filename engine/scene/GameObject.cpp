#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Components go before the children (held by the transform), while the transform still exists.
GameObject::~GameObject() {
    components_.clear();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    if (inScene_) {
        World::current().applyActivation(*this);
    } else {
        const Transform* parent = transform_.parent();
        refreshActiveInHierarchy(parent == nullptr || parent->gameObject()->activeInHierarchy_);
    }
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (World::exists()) {
        World::current().hierarchyChanged();
    }
    if (inScene_ && awake_ && activeInHierarchy_) {
        World::current().awakeComponent(*raw);
    }
    return raw;
}

// Recomputes the cached flag of a detached tree (no notifications: nothing in it is awake).
void GameObject::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& child : transform_.childStorage()) {
        child->refreshActiveInHierarchy(activeInHierarchy_);
    }
}

GameObject* GameObject::find(std::string_view name) {
    return World::current().find(name);
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    return World::current().findWithTag(tag);
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    return World::current().findAllWithTag(tag);
}

}  // namespace engine
