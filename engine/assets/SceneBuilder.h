#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/LoadError.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Builds object trees from scene and template data. The trees come out detached: nothing in
// them has run a step until World::adopt places them. On any fault nothing is built and the
// error names the file, the object and the field.
//
// A scene file: {"objects": [OBJECT...], "templates": {"Name": OBJECT, ...}}
// OBJECT: {"name", "tag", "active", "position", "rotation" (Euler degrees), "scale",
//          "components": [{"type": "Name", "enabled": bool, FIELD: VALUE...}], "children":
//          [OBJECT...]}
//      or {"template": "Name", and optionally "name", "tag", "active", "position", "rotation",
//          "scale", "overrides": {"path#Type.field": VALUE, "path.position": VALUE, ...},
//          "addChildren": [OBJECT...] or {"path": [OBJECT...]}, "addComponents": [COMPONENT...] or
//          {"path": [COMPONENT...]}}: the template's objects placed here (keeping the template's
//          name unless another is given), with children and components added to its root or to the
//          object at path inside it, after its own. References inside it that start with the
//          template's root name find its own objects. Additions, then overrides (see OverrideKey),
//          are read after the template's own fields, and their references in the placing file's
//          scope.
// A template's root may be {"extends": "Name", ...} with the keys of a placement: a variant of
// that template, named after its own file unless it gives a name.
class SceneBuilder {
public:
    struct Result {
        std::vector<std::unique_ptr<GameObject>> roots;
        std::optional<LoadError> error;
        bool ok() const { return !error.has_value(); }
    };

    static Result buildSceneFile(const std::string& path);
    static Result buildScene(const Json& document, const std::string& file);
    // One copy of the template, its root named after the template with "(Clone)" appended.
    static Result buildCopy(const Template& source);

    // The most objects one scene or template may expand to, placed templates included.
    static constexpr std::size_t kMaxObjects = 100000;
};

// The templates folder of the content: "<content>/templates/NAME.json", each holding one object
// (and optionally "templates" of its own). Loaded once, checked by building them once.
class TemplateLibrary {
public:
    static TemplateRef get(std::string_view name, std::string& error);
    static void clear();
};

// Spawns a copy of a template into the scene (under parent, or as a root); its creation steps run
// before this returns. Returns null, and logs why, if the copy cannot be built.
GameObject* instantiate(const TemplateRef& source, Transform* parent = nullptr);
GameObject* instantiate(const TemplateRef& source, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace engine
