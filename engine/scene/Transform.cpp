/*
 * Keeps the tree of scene objects and works out world poses from local ones. Only local position,
 * rotation and scale are stored; world values are recomputed on each read by going up through the
 * parents, so a read costs more in a deeper tree. Ownership follows the tree: an object sits in
 * its parent's child list or in the world's root list, and re-parenting moves that owning pointer,
 * then lets World settle activation and creation calls. The setters stamp the changed transform
 * from one common counter.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Common to all transforms, so stamps of different objects can be compared. It starts at 1 because
// 0 marks a transform that has not changed yet.
std::uint64_t nextChangeStamp = 1;

}  // namespace

Transform::~Transform() = default;

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

Transform* Transform::child(std::size_t index) const {
    return index < children_.size() ? &children_[index]->transform() : nullptr;
}

// Matches one name per pass: for "a/b" it picks child "a", then looks for "b" below it. The first
// sibling with a name wins and there is no backtracking, so a second "a" is not tried. An empty
// path gives nullptr, not this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t != nullptr) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& c : t->children_) {
            if (c->name() == name) {
                next = &c->transform();
                break;
            }
        }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

std::size_t Transform::siblingIndex() const {
    if (parent_ == nullptr) {
        const auto& roots = World::current().roots();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (roots[i].get() == owner_) {
                return i;
            }
        }
        return 0;
    }
    for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == owner_) {
            return i;
        }
    }
    return 0;
}

// The walk starts at this transform, so it counts as its own child; setParent relies on that to
// refuse an object as its own parent.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || (newParent != nullptr && newParent->isChildOf(*this))) {
        return;
    }
    // The root of a detached tree belongs to whoever is building it, not to a container.
    assert((parent_ != nullptr || owner_->inScene_) && "place a detached tree with World::adopt");
    if (owner_->inScene_ && !World::current().allowsReparenting(*owner_)) {
        return;
    }
    // Read before parent_ changes, because these values are computed through the current parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    auto& oldSiblings = parent_ != nullptr ? parent_->children_ : World::current().roots_;
    auto it = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                           [&](const auto& o) { return o.get() == owner_; });
    // Ownership is taken out first; erasing a slot that still owned the object would destroy it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    oldSiblings.erase(it);
    parent_ = newParent;
    auto& newSiblings = newParent != nullptr ? newParent->children_ : World::current().roots_;
    newSiblings.push_back(std::move(owned));
    World::current().hierarchyChanged();
    if (newParent != nullptr) {
        owner_->keepAlive_ = false;
    }

    if (worldPositionStays) {
        setPositionAndRotation(worldPosition, worldRotation);
        const Vector3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3; a parent axis of 0 gives 0
        // instead of a division by zero.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    // Needed when the local values are kept: they did not change, but the world pose did.
    markChanged();

    const bool inScene = newParent == nullptr || newParent->owner_->inScene_;
    if (inScene) {
        World& world = World::current();
        // The order matters: applyActivation only calls objects whose active flag changes, so
        // awakeTree follows for active ones that have had no creation step yet.
        world.placeInScene(*owner_, true);
        world.applyActivation(*owner_);
        world.awakeTree(*owner_);
    } else {
        owner_->refreshActiveInHierarchy(newParent->owner_->activeInHierarchy_);
    }
}

GameObject* Transform::addDetachedChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->transform_.parent_ = this;
    children_.push_back(std::move(child));
    if (World::exists()) {
        World::current().hierarchyChanged();
    }
    raw->refreshActiveInHierarchy(owner_->activeInHierarchy_);
    return raw;
}

void Transform::setLocalPosition(const Vector3& value) {
    localPosition_ = value;
    markChanged();
}

void Transform::setLocalRotation(const Quaternion& value) {
    localRotation_ = value.normalized();
    markChanged();
}

void Transform::setLocalScale(const Vector3& value) {
    localScale_ = value;
    markChanged();
}

Vector3 Transform::position() const {
    return parent_ != nullptr ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate below a rotated parent
// with uneven scale.
Vector3 Transform::lossyScale() const {
    return parent_ != nullptr ? Vector3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Undoes the parent's whole matrix: under an unrotated parent at x 10 with scale 2, world x 14
// becomes local x 2.
void Transform::setPosition(const Vector3& value) {
    localPosition_ = parent_ != nullptr ? parent_->inverseTransformPoint(value) : value;
    markChanged();
}

void Transform::setRotation(const Quaternion& value) {
    localRotation_ = parent_ != nullptr
                         ? (Quaternion::inverse(parent_->rotation()) * value).normalized()
                         : value.normalized();
    markChanged();
}

void Transform::setPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    setPosition(position);
    setRotation(rotation);
}

void Transform::translate(const Vector3& offset, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::Self ? rotation() * offset : offset));
}

void Transform::rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
    return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::transformPoint(const Vector3& local) const {
    return localToWorldMatrix().multiplyPoint3x4(local);
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    return worldToLocalMatrix().multiplyPoint3x4(world);
}

Vector3 Transform::inverseTransformDirection(const Vector3& world) const {
    return Quaternion::inverse(rotation()) * world;
}

// Each change takes a higher number than those before it, so the maximum over the chain rises when
// any link changes: own 5, parent 9, grandparent 3 gives 9.
std::uint64_t Transform::worldChangeStamp() const {
    std::uint64_t stamp = changeStamp_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        stamp = std::max(stamp, t->changeStamp_);
    }
    return stamp;
}

void Transform::markChanged() {
    changeStamp_ = nextChangeStamp++;
}

std::uint64_t Transform::lastChangeStamp() {
    return nextChangeStamp - 1;
}

}  // namespace engine
