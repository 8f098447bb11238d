#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

// Something attached to a scene object. Components without an enabled flag (bodies, renderers'
// data) derive from this directly; behaviours, which can be switched on and off, from Behaviour.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;

    // Live: the object is active in the hierarchy and, for behaviours, the component is enabled.
    virtual bool isLive() const;
    bool isAwake() const { return awake_; }

    template <class T>
    T* getComponent() const;

protected:
    // The creation step: once, when the object is first active in the scene.
    virtual void awake() {}
    // Called whenever the live state turns on or off (after awake on the first time).
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Called once before the component goes, if its creation step ran.
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool awake_ = false;
    bool liveNotified_ = false;  // the last onEnable/onDisable sent
};

}  // namespace engine
