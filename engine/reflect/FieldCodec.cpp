/*
 * Converts field values between JSON and C++ members. A codec's read() checks the data first and
 * assigns its result only once everything fits; otherwise it returns a message worded to follow
 * the key or entry number that the caller puts in front. Vectors, rotations and colours share
 * readNumbers(). Component references travel as text that componentRefText() builds and
 * findComponentRef() resolves, using the load context to find objects and the registry to find
 * types.
 */
#include "engine/reflect/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/Template.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::string FieldCodec<bool>::read(const Json& data, bool& out, LoadContext&) {
    if (!data.is_boolean()) {
        return "expects true or false";
    }
    out = data.get<bool>();
    return {};
}

void FieldCodec<bool>::write(bool value, Json& out) {
    out = value;
}

std::string FieldCodec<float>::read(const Json& data, float& out, LoadContext&) {
    if (!data.is_number()) {
        return "expects a number";
    }
    const float value = data.get<float>();
    // A number beyond float's range, such as 1e40, turns infinite in the conversion and is refused
    // here.
    if (!std::isfinite(value)) {
        return "expects a finite number";
    }
    out = value;
    return {};
}

void FieldCodec<float>::write(float value, Json& out) {
    out = value;
}

std::string FieldCodec<std::string>::read(const Json& data, std::string& out, LoadContext&) {
    if (!data.is_string()) {
        return "expects a text";
    }
    out = data.get<std::string>();
    return {};
}

void FieldCodec<std::string>::write(const std::string& value, Json& out) {
    out = value;
}

// The caller's buffer must have room for maxCount floats. Entries beyond the array's length are
// left alone, which lets a caller preset defaults. A bad entry can leave the buffer partly filled,
// so the codecs pass a local array and copy from it only on success.
std::string readNumbers(const Json& data, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!data.is_array() || data.size() < minCount || data.size() > maxCount) {
        return minCount == maxCount ? "expects an array of " + std::to_string(minCount) + " numbers"
                                    : "expects an array of " + std::to_string(minCount) + " to " +
                                          std::to_string(maxCount) + " numbers";
    }
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (!data[i].is_number() || !std::isfinite(data[i].get<float>())) {
            return "expects finite numbers";
        }
        out[i] = data[i].get<float>();
    }
    return {};
}

std::string FieldCodec<Vector2>::read(const Json& data, Vector2& out, LoadContext&) {
    float v[2];
    std::string error = readNumbers(data, v, 2, 2);
    if (error.empty()) {
        out = {v[0], v[1]};
    }
    return error;
}

void FieldCodec<Vector2>::write(const Vector2& v, Json& out) {
    out = Json::array({v.x, v.y});
}

std::string FieldCodec<Vector3>::read(const Json& data, Vector3& out, LoadContext&) {
    float v[3];
    std::string error = readNumbers(data, v, 3, 3);
    if (error.empty()) {
        out = {v[0], v[1], v[2]};
    }
    return error;
}

void FieldCodec<Vector3>::write(const Vector3& v, Json& out) {
    out = Json::array({v.x, v.y, v.z});
}

std::string FieldCodec<Quaternion>::read(const Json& data, Quaternion& out, LoadContext&) {
    float v[3];
    std::string error = readNumbers(data, v, 3, 3);
    if (error.empty()) {
        out = Quaternion::euler(v[0], v[1], v[2]);
    }
    return error;
}

void FieldCodec<Quaternion>::write(const Quaternion& q, Json& out) {
    // Several angle triples can describe one rotation, so the angles written may differ from those
    // that were read.
    const Vector3 e = q.eulerAngles();
    out = Json::array({e.x, e.y, e.z});
}

std::string FieldCodec<Color>::read(const Json& data, Color& out, LoadContext&) {
    // The preset alpha survives a three-number array: [0.2, 0.4, 0.6] reads as an opaque colour.
    float v[4] = {0, 0, 0, 1};
    std::string error = readNumbers(data, v, 3, 4);
    if (error.empty()) {
        out = Color(v[0], v[1], v[2], v[3]);
    }
    return error;
}

void FieldCodec<Color>::write(const Color& c, Json& out) {
    out = Json::array({c.r, c.g, c.b, c.a});
}

std::string FieldCodec<std::vector<bool>>::read(const Json& data, std::vector<bool>& out,
                                                LoadContext& context) {
    if (!data.is_array()) {
        return "expects an array";
    }
    // Collected aside so that a bad entry leaves out as it was. Each flag passes through a plain
    // bool because a packed entry cannot bind to the bool& that the codec takes.
    std::vector<bool> values(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        bool value = false;
        if (std::string error = FieldCodec<bool>::read(data[i], value, context); !error.empty()) {
            return "entry " + std::to_string(i) + " " + error;
        }
        values[i] = value;
    }
    out = std::move(values);
    return {};
}

void FieldCodec<std::vector<bool>>::write(const std::vector<bool>& values, Json& out) {
    out = Json::array();
    for (const bool v : values) {
        out.push_back(v);
    }
}

std::string FieldCodec<Ref<GameObject>>::read(const Json& data, Ref<GameObject>& out,
                                              LoadContext& context) {
    if (data.is_null()) {
        out = nullptr;
        return {};
    }
    if (!data.is_string()) {
        return "expects the path of an object, or null";
    }
    // The lookup covers what the load context knows, so the named object must be known to it by
    // the time this field is read.
    GameObject* object = context.objectAt(data.get<std::string>());
    if (object == nullptr) {
        return "names no object: \"" + data.get<std::string>() + "\"";
    }
    out = object;
    return {};
}

void FieldCodec<Ref<GameObject>>::write(const Ref<GameObject>& ref, Json& out) {
    out = ref ? Json(objectPath(*ref)) : Json(nullptr);
}

// Climbs from the object to its root, putting each parent's name in front: "Hand" becomes
// "Arm/Hand", then "Body/Arm/Hand".
std::string objectPath(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name() + "/" + path;
    }
    return path;
}

// The lookup uses the component's exact runtime type, so an unregistered class derived from a
// registered one is still named "Component".
std::string componentTypeName(const Component& component) {
    const ComponentType* type = ComponentRegistry::instance().typeOf(component);
    return type != nullptr ? type->name() : "Component";
}

// Text that does not end in ']' is taken whole as the type with index 0, even if it holds a '[';
// such a name is left for the registry lookup to reject. After a false return, type and index hold
// nothing to rely on.
bool splitIndexedType(std::string_view text, std::string_view& type, std::size_t& index) {
    index = 0;
    type = text;
    if (text.empty() || text.back() != ']') {
        return true;
    }
    const auto open = text.find('[');
    // Requires at least one character between the brackets. "Light[2]" has size 8 and '[' at 5, so
    // 7 > 7 is false and it goes on; "Light[]" has size 7, so 7 > 6 refuses it.
    if (open == std::string_view::npos || open + 2 > text.size() - 1) {
        return false;
    }
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    type = text.substr(0, open);
    // Both checks are needed: the error code catches a missing number or one too large for the
    // index, and the end position catches leftovers as in "2x". A sign is refused as well, since
    // the index is unsigned.
    return ec == std::errc{} && end == digits.data() + digits.size();
}

// Counts the components of the same exact type that stand before this one. The third Light on Lamp
// gets index 2 and the text "Lamp#Light[2]"; the first gets no brackets. The count must follow the
// same order and type test as findComponentRef(), or a written reference would resolve to another
// component.
std::string componentRefText(const Component& component) {
    std::string text = objectPath(*component.gameObject()) + "#" + componentTypeName(component);
    std::size_t index = 0;
    for (const auto& c : component.gameObject()->components()) {
        if (c.get() == &component) {
            break;
        }
        index += typeid(*c) == typeid(component) ? 1 : 0;
    }
    return index == 0 ? text : text + "[" + std::to_string(index) + "]";
}

Component* findComponentRef(const std::string& text, LoadContext& context, bool (*fits)(Component&),
                            std::string& error) {
    const auto hash = text.find('#');
    // Without a '#', hash is npos and substr() returns the whole text as the path.
    const std::string path = text.substr(0, hash);
    GameObject* object = context.objectAt(path);
    if (object == nullptr) {
        error = "names no object: \"" + path + "\"";
        return nullptr;
    }
    // Stays null when the text names no type; fits alone then chooses, and index 0 picks the first
    // match.
    const ComponentType* wanted = nullptr;
    std::size_t index = 0;
    if (hash != std::string::npos) {
        std::string_view typeName;
        if (!splitIndexedType(std::string_view(text).substr(hash + 1), typeName, index)) {
            error =
                "\"" + text + "\" does not name a component as \"path#Type\" or \"path#Type[N]\"";
            return nullptr;
        }
        wanted = ComponentRegistry::instance().find(typeName);
        if (wanted == nullptr) {
            error = "names an unknown component type: \"" + std::string(typeName) + "\"";
            return nullptr;
        }
    }
    for (const auto& c : object->components()) {
        // A named type must match exactly, so a derived class does not answer to its base's name.
        // It must also pass fits, which tests for the type the field can hold.
        if ((wanted == nullptr || std::type_index(typeid(*c)) == wanted->type()) && fits(*c)) {
            // index counts down over the matches: for "Lamp#Light[2]" two are passed over and the
            // third is returned. If there are too few, the loop ends and the error below is
            // reported.
            if (index == 0) {
                return c.get();
            }
            --index;
        }
    }
    error = "\"" + text + "\" names no component of the expected kind";
    return nullptr;
}

std::string readComponentRef(const Json& data, LoadContext& context, bool (*fits)(Component&),
                             Component*& out) {
    if (data.is_null()) {
        out = nullptr;
        return {};
    }
    if (!data.is_string()) {
        return "expects \"path#Type\" naming a component, or null";
    }
    std::string error;
    // out becomes null on failure as well as for null data, so callers must tell the two apart by
    // the returned message.
    out = findComponentRef(data.get<std::string>(), context, fits, error);
    return out != nullptr ? std::string{} : error;
}

void writeComponentRef(const Component* component, Json& out) {
    out = component != nullptr ? Json(componentRefText(*component)) : Json(nullptr);
}

std::string FieldCodec<TemplateRef>::read(const Json& data, TemplateRef& out,
                                          LoadContext& context) {
    if (data.is_null()) {
        out = nullptr;
        return {};
    }
    if (!data.is_string()) {
        return "expects a template name, or null";
    }
    std::string error;
    // Held in a local first, so a name that cannot be resolved leaves the field's current template
    // in place.
    TemplateRef found = context.templateNamed(data.get<std::string>(), error);
    if (!found) {
        return error;
    }
    out = std::move(found);
    return {};
}

void FieldCodec<TemplateRef>::write(const TemplateRef& ref, Json& out) {
    out = ref ? Json(ref->name()) : Json(nullptr);
}

std::string expectsOneOf(const char* const* names, std::size_t count) {
    std::string choices;
    for (std::size_t i = 0; i < count; ++i) {
        // The empty test marks the first name, which gets no comma before it.
        choices += (choices.empty() ? "\"" : ", \"") + std::string(names[i]) + "\"";
    }
    return "expects one of " + choices;
}

std::string readResourcePath(const Json& data, const char* expects, bool nullable,
                             std::string& path, bool& isNull) {
    // Set on every call, so the caller can test it whenever no error came back. Where null is not
    // allowed it stays false, and the null then fails the text check below.
    isNull = nullable && data.is_null();
    if (isNull) {
        return {};
    }
    if (!data.is_string()) {
        return expects;
    }
    // Any text is accepted, even an empty one; whether it names a resource is left to the kind's
    // load().
    path = data.get<std::string>();
    return {};
}

}  // namespace engine
