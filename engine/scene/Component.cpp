/*
 * Answers for a component by asking the object that owns it. The component must be attached before
 * these calls, except for isLive, which reports false without an owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::name() const {
    return owner_->name();
}

const std::string& Component::tag() const {
    return owner_->tag();
}

bool Component::compareTag(std::string_view tag) const {
    return owner_->compareTag(tag);
}

bool Component::isLive() const {
    return owner_ != nullptr && owner_->activeInHierarchy() && !owner_->isBeingDestroyed();
}

}  // namespace engine
