/*
 * Turns live objects into JSON by walking the tree depth first: dumpWorld visits the roots, and
 * dumpObject calls itself for each child of the transform. Each component is described through its
 * registered type, whose field list drives what is written. The objects are only read, and the
 * result owns its data.
 */
#include "engine/assets/SceneDump.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

Json vectorJson(const Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}

Json componentJson(const Component& component) {
    const ComponentType* type = ComponentRegistry::instance().typeOf(component);
    Json out = Json::object();
    // A component the registry has no type for still appears, as "Component" with an empty
    // "fields" object, so the array keeps one entry per component.
    out["type"] = type != nullptr ? type->name() : "Component";
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) {
        out["enabled"] = behaviour->enabled();
    }
    Json fields = Json::object();
    if (type != nullptr) {
        for (const FieldInfo& field : type->fields()) {
            // Indexing by name first inserts a null entry, which the field's writer then receives
            // to fill in.
            field.write(component, fields[field.name]);
        }
    }
    out["fields"] = std::move(fields);
    return out;
}

}  // namespace

Json dumpObject(const GameObject& object) {
    Json out = Json::object();
    out["name"] = object.name();
    out["tag"] = object.tag();
    out["active"] = object.activeSelf();
    out["activeInHierarchy"] = object.activeInHierarchy();
    out["position"] = vectorJson(object.transform().position());
    out["eulerAngles"] = vectorJson(object.transform().eulerAngles());
    Json components = Json::array();
    for (const auto& c : object.components()) {
        components.push_back(componentJson(*c));
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
        children.push_back(dumpObject(*object.transform().child(i)->gameObject()));
    }
    out["children"] = std::move(children);
    return out;
}

Json dumpWorld(const World& world) {
    Json roots = Json::array();
    for (const auto& root : world.roots()) {
        roots.push_back(dumpObject(*root));
    }
    return roots;
}

}  // namespace engine
