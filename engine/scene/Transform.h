#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent. The transform also
// holds the hierarchy: a transform owns the objects of its children, in order.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    Transform* root();

    // Moves this object under newParent (nullptr: to the scene's roots). With worldPositionStays
    // the world pose is kept and the local values change; otherwise the local values are kept.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t index) const;
    // A direct child by name, or a path of names separated by '/'. Inactive children are found.
    Transform* find(std::string_view path) const;
    std::size_t siblingIndex() const;
    bool isChildOf(const Transform& ancestor) const;
    // Adds a child to a tree that is not in the scene yet (building a scene or a template).
    GameObject* addDetachedChild(std::unique_ptr<GameObject> child);

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(const Vector3& value);
    void setLocalRotation(const Quaternion& value);
    void setLocalScale(const Vector3& value);
    void setLocalEulerAngles(const Vector3& degrees) {
        setLocalRotation(Quaternion::euler(degrees));
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void setPosition(const Vector3& value);
    void setRotation(const Quaternion& value);
    void setEulerAngles(const Vector3& degrees) { setRotation(Quaternion::euler(degrees)); }
    void setPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    void translate(const Vector3& offset, Space relativeTo = Space::Self);
    void rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    Vector3 transformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(const Vector3& world) const;

    // Rises whenever this transform or one of its ancestors moves; systems that mirror world
    // poses (physics, drawing) compare it with the value they last saw.
    std::uint64_t worldChangeStamp() const;
    // The stamp of the latest change to any transform: unchanged means nothing moved anywhere.
    static std::uint64_t lastChangeStamp();

private:
    friend class GameObject;
    friend class World;

    void markChanged();
    std::vector<std::unique_ptr<GameObject>>& childStorage() { return children_; }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    std::uint64_t changeStamp_ = 0;
};

}  // namespace engine
