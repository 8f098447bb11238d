/*
 * Finds component types by name or by C++ type, and a type's fields and methods by name. insert()
 * fills two maps over the same objects: byName_ owns them and byType_ holds plain pointers to
 * them, so both must be kept in step.
 */
#include "engine/reflect/ComponentRegistry.h"

#include <cassert>

namespace engine {

const FieldInfo* ComponentType::field(std::string_view name) const {
    for (const FieldInfo& f : fields_) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

// Returns the first requirement the object does not meet, in list order, or null when all are met.
const RequiredSibling* ComponentType::missingSibling(const GameObject& object) const {
    for (const RequiredSibling& sibling : required_) {
        if (!sibling.present(object)) {
            return &sibling;
        }
    }
    return nullptr;
}

std::string fieldName(std::string_view member) {
    // Drops one trailing underscore: "speed_" becomes "speed" and "a__" becomes "a_". A lone "_"
    // stays, so the name never ends up empty.
    if (member.size() > 1 && member.back() == '_') {
        member.remove_suffix(1);
    }
    return std::string(member);
}

const MethodInfo* ComponentType::method(std::string_view name) const {
    for (const MethodInfo& m : methods_) {
        if (m.name == name) {
            return &m;
        }
    }
    return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
    const std::type_index key = type->type();
    // The new description is dropped and the first one stays, so pointers already handed out by
    // find() remain valid.
    if (byType_.contains(key)) {
        return;  // added already (registration may run once per test)
    }
    assert(!byName_.contains(type->name()) && "two component types with one name");
    // The plain pointer is taken before the next line moves ownership into byName_.
    byType_[key] = type.get();
    byName_[type->name()] = std::move(type);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it != byName_.end() ? it->second.get() : nullptr;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it != byType_.end() ? it->second : nullptr;
}

}  // namespace engine
