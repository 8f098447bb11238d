#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/LoadContext.h"
#include "engine/assets/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

using Json = nlohmann::json;

// How one field type reads from scene data and writes back for dumps. read() returns an error
// message, or an empty string when the value fits.
template <class M>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::string read(const Json& data, bool& out, LoadContext&) {
        if (!data.is_boolean()) {
            return "expects true or false";
        }
        out = data.get<bool>();
        return {};
    }
    static Json write(bool value) { return value; }
};

template <class N>
    requires(std::is_integral_v<N> && !std::is_same_v<N, bool>)
struct FieldCodec<N> {
    static std::string read(const Json& data, N& out, LoadContext&) {
        if (!data.is_number_integer()) {
            return "expects a whole number";
        }
        const bool fits = data.is_number_unsigned() ? std::in_range<N>(data.get<std::uint64_t>())
                                                    : std::in_range<N>(data.get<std::int64_t>());
        if (!fits) {
            return "is out of range";
        }
        out = data.get<N>();
        return {};
    }
    static Json write(N value) { return value; }
};

template <>
struct FieldCodec<float> {
    static std::string read(const Json& data, float& out, LoadContext&) {
        if (!data.is_number()) {
            return "expects a number";
        }
        out = data.get<float>();
        return std::isfinite(out) ? std::string{} : "expects a finite number";
    }
    static Json write(float value) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static std::string read(const Json& data, std::string& out, LoadContext&) {
        if (!data.is_string()) {
            return "expects a text";
        }
        out = data.get<std::string>();
        return {};
    }
    static Json write(const std::string& value) { return value; }
};

// Reads a fixed number of finite numbers from an array.
inline std::string readNumbers(const Json& data, float* out, std::size_t minCount, std::size_t maxCount) {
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

template <>
struct FieldCodec<Vector2> {
    static std::string read(const Json& data, Vector2& out, LoadContext&) {
        float v[2];
        std::string error = readNumbers(data, v, 2, 2);
        if (error.empty()) {
            out = {v[0], v[1]};
        }
        return error;
    }
    static Json write(const Vector2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static std::string read(const Json& data, Vector3& out, LoadContext&) {
        float v[3];
        std::string error = readNumbers(data, v, 3, 3);
        if (error.empty()) {
            out = {v[0], v[1], v[2]};
        }
        return error;
    }
    static Json write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Rotations in data are Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static std::string read(const Json& data, Quaternion& out, LoadContext&) {
        float v[3];
        std::string error = readNumbers(data, v, 3, 3);
        if (error.empty()) {
            out = Quaternion::euler(v[0], v[1], v[2]);
        }
        return error;
    }
    static Json write(const Quaternion& q) {
        const Vector3 e = q.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};

// Colours in data are [r, g, b] or [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Color> {
    static std::string read(const Json& data, Color& out, LoadContext&) {
        float v[4] = {0, 0, 0, 1};
        std::string error = readNumbers(data, v, 3, 4);
        if (error.empty()) {
            out = Color(v[0], v[1], v[2], v[3]);
        }
        return error;
    }
    static Json write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static std::string read(const Json& data, std::vector<E>& out, LoadContext& context) {
        if (!data.is_array()) {
            return "expects an array";
        }
        std::vector<E> values(data.size());
        for (std::size_t i = 0; i < data.size(); ++i) {
            if (std::string error = FieldCodec<E>::read(data[i], values[i], context); !error.empty()) {
                return "entry " + std::to_string(i) + " " + error;
            }
        }
        out = std::move(values);
        return {};
    }
    static Json write(const std::vector<E>& values) {
        Json array = Json::array();
        for (const E& v : values) {
            array.push_back(FieldCodec<E>::write(v));
        }
        return array;
    }
};

// Flags: the generic list cannot hand out references to vector<bool>'s packed entries.
template <>
struct FieldCodec<std::vector<bool>> {
    static std::string read(const Json& data, std::vector<bool>& out, LoadContext& context) {
        if (!data.is_array()) {
            return "expects an array";
        }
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
    static Json write(const std::vector<bool>& values) {
        Json array = Json::array();
        for (const bool v : values) {
            array.push_back(v);
        }
        return array;
    }
};

// A reference to an object of the same file: its path of names, or null.
template <>
struct FieldCodec<Ref<GameObject>> {
    static std::string read(const Json& data, Ref<GameObject>& out, LoadContext& context) {
        if (data.is_null()) {
            out = nullptr;
            return {};
        }
        if (!data.is_string()) {
            return "expects the path of an object, or null";
        }
        GameObject* object = context.objectAt(data.get<std::string>());
        if (object == nullptr) {
            return "names no object: \"" + data.get<std::string>() + "\"";
        }
        out = object;
        return {};
    }
    static Json write(const Ref<GameObject>& ref) {
        return ref ? Json(objectPath(*ref)) : Json(nullptr);
    }
};

std::string componentTypeName(const Component& component);
// How data names this component: "path#Type", or "path#Type[N]" for the N-th (from 0) of its
// type on its object when it is not the first.
std::string componentRefText(const Component& component);
// Resolves "path" (the first component of the wanted kind), "path#Type" or "path#Type[N]".
Component* findComponentRef(const std::string& text, LoadContext& context, bool (*fits)(Component&),
                            std::string& error);

// A reference to a component of the same file: "path#Type" (or "path#Type[N]" for a later one
// of that type), or "path" for the first that fits. Any component with an enabled flag can be
// named where a behaviour is expected: game components, animators, lights, audio sources,
// colliders, particle effects.
template <class T>
    requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static std::string read(const Json& data, Ref<T>& out, LoadContext& context) {
        if (data.is_null()) {
            out = nullptr;
            return {};
        }
        if (!data.is_string()) {
            return "expects \"path#Type\" naming a component, or null";
        }
        std::string error;
        Component* found = findComponentRef(
            data.get<std::string>(), context,
            [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }, error);
        if (found == nullptr) {
            return error;
        }
        out = dynamic_cast<T*>(found);
        return {};
    }
    static Json write(const Ref<T>& ref) {
        if (!ref) {
            return nullptr;
        }
        return componentRefText(*ref);
    }
};

// A template by name: one of the file's own templates or a file in the templates folder.
template <>
struct FieldCodec<TemplateRef> {
    static std::string read(const Json& data, TemplateRef& out, LoadContext& context) {
        if (data.is_null()) {
            out = nullptr;
            return {};
        }
        if (!data.is_string()) {
            return "expects a template name, or null";
        }
        std::string error;
        TemplateRef found = context.templateNamed(data.get<std::string>(), error);
        if (!found) {
            return error;
        }
        out = std::move(found);
        return {};
    }
    static Json write(const TemplateRef& ref) { return ref ? Json(ref->name()) : Json(nullptr); }
};

}  // namespace engine
