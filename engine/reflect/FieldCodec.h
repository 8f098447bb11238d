#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TemplateRef.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class GameObject;

// How one field type reads from data and writes back for dumps. read() returns an error message,
// or an empty string when the value fits (and only then changes out); write() fills out.
//
// A codec for a type of one's own goes beside the type, declared in its header and defined in
// its .cpp, where the JSON library may be used whole.
template <class M>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::string read(const Json& data, bool& out, LoadContext& context);
    static void write(bool value, Json& out);
};

template <class N>
requires(std::is_integral_v<N> && !std::is_same_v<N, bool>) struct FieldCodec<N> {
    static std::string read(const Json& data, N& out, LoadContext&) {
        std::string error;
        if constexpr (std::is_signed_v<N>) {
            std::int64_t value = 0;
            error = json::toInteger(data, std::numeric_limits<N>::min(),
                                    std::numeric_limits<N>::max(), value);
            if (error.empty()) {
                out = static_cast<N>(value);
            }
        } else {
            std::uint64_t value = 0;
            error = json::toUnsigned(data, std::numeric_limits<N>::max(), value);
            if (error.empty()) {
                out = static_cast<N>(value);
            }
        }
        return error;
    }
    static void write(N value, Json& out) {
        if constexpr (std::is_signed_v<N>) {
            json::set(out, static_cast<std::int64_t>(value));
        } else {
            json::set(out, static_cast<std::uint64_t>(value));
        }
    }
};

template <>
struct FieldCodec<float> {
    static std::string read(const Json& data, float& out, LoadContext& context);
    static void write(float value, Json& out);
};

template <>
struct FieldCodec<std::string> {
    static std::string read(const Json& data, std::string& out, LoadContext& context);
    static void write(const std::string& value, Json& out);
};

// Reads minCount to maxCount finite numbers from an array.
std::string readNumbers(const Json& data, float* out, std::size_t minCount, std::size_t maxCount);

template <>
struct FieldCodec<Vector2> {
    static std::string read(const Json& data, Vector2& out, LoadContext& context);
    static void write(const Vector2& value, Json& out);
};

template <>
struct FieldCodec<Vector3> {
    static std::string read(const Json& data, Vector3& out, LoadContext& context);
    static void write(const Vector3& value, Json& out);
};

// Rotations in data are Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static std::string read(const Json& data, Quaternion& out, LoadContext& context);
    static void write(const Quaternion& value, Json& out);
};

// Colours in data are [r, g, b] or [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Color> {
    static std::string read(const Json& data, Color& out, LoadContext& context);
    static void write(const Color& value, Json& out);
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static std::string read(const Json& data, std::vector<E>& out, LoadContext& context) {
        if (!json::isArray(data)) {
            return "expects an array";
        }
        std::vector<E> values(json::size(data));
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (std::string error = FieldCodec<E>::read(json::at(data, i), values[i], context);
                !error.empty()) {
                return "entry " + std::to_string(i) + " " + error;
            }
        }
        out = std::move(values);
        return {};
    }
    static void write(const std::vector<E>& values, Json& out) {
        json::setArray(out);
        for (const E& v : values) {
            FieldCodec<E>::write(v, json::append(out));
        }
    }
};

// Flags: the generic list cannot hand out references to vector<bool>'s packed entries.
template <>
struct FieldCodec<std::vector<bool>> {
    static std::string read(const Json& data, std::vector<bool>& out, LoadContext& context);
    static void write(const std::vector<bool>& values, Json& out);
};

// A reference to an object of the same file: its path of names, or null.
template <>
struct FieldCodec<Ref<GameObject>> {
    static std::string read(const Json& data, Ref<GameObject>& out, LoadContext& context);
    static void write(const Ref<GameObject>& ref, Json& out);
};

// The registered name of the component's type ("Component" for an unregistered one).
std::string componentTypeName(const Component& component);
// How data names this component: "path#Type", or "path#Type[N]" for the N-th (from 0) of its
// type on its object when it is not the first.
std::string componentRefText(const Component& component);
// Splits "Type" or "Type[N]" into the component type and which of that type on its object it
// names (0 the first); false when the brackets do not hold a number.
bool splitIndexedType(std::string_view text, std::string_view& type, std::size_t& index);
// Resolves "path" (the first component of the wanted kind), "path#Type" or "path#Type[N]".
Component* findComponentRef(const std::string& text, LoadContext& context, bool (*fits)(Component&),
                            std::string& error);
std::string readComponentRef(const Json& data, LoadContext& context, bool (*fits)(Component&),
                             Component*& out);
void writeComponentRef(const Component* component, Json& out);

// A reference to a component of the same file: "path#Type" (or "path#Type[N]" for a later one
// of that type), or "path" for the first that fits. Any component with an enabled flag can be
// named where a behaviour is expected: game components, animators, lights, audio sources,
// colliders, particle effects.
template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static std::string read(const Json& data, Ref<T>& out, LoadContext& context) {
        Component* found = nullptr;
        std::string error = readComponentRef(
            data, context, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }, found);
        if (error.empty()) {
            out = dynamic_cast<T*>(found);
        }
        return error;
    }
    static void write(const Ref<T>& ref, Json& out) { writeComponentRef(ref.get(), out); }
};

// A template by name: one of the file's own templates or a file in the templates folder.
template <>
struct FieldCodec<TemplateRef> {
    static std::string read(const Json& data, TemplateRef& out, LoadContext& context);
    static void write(const TemplateRef& ref, Json& out);
};

// Enumerations in data are one of a fixed set of names.
template <class E, std::size_t N>
using EnumNames = std::array<std::pair<const char*, E>, N>;

// "expects one of "A", "B"" for the names.
std::string expectsOneOf(const char* const* names, std::size_t count);

template <class E, std::size_t N>
std::string readEnum(const Json& data, E& out, const EnumNames<E, N>& names) {
    std::array<const char*, N> choices{};
    for (std::size_t i = 0; i < N; ++i) {
        if (const std::string* text = json::string(data);
            text != nullptr && *text == names[i].first) {
            out = names[i].second;
            return {};
        }
        choices[i] = names[i].first;
    }
    return expectsOneOf(choices.data(), N);
}

template <class E, std::size_t N>
void writeEnum(E value, const EnumNames<E, N>& names, Json& out) {
    for (const auto& [name, candidate] : names) {
        if (candidate == value) {
            json::set(out, std::string_view(name));
            return;
        }
    }
    json::setNull(out);
}

// A resource loaded by path (a material, a sound clip, a motion, a font): in data its path, or
// null where the kind allows none. Each kind states its traits beside its type:
//
//   template <> struct ResourceTraits<Material> {
//       static constexpr const char* kExpects = "expects the resource path of a material, or null";
//       static constexpr bool kNullable = true;
//       static MaterialRef load(std::string_view path, std::string& error);
//       static std::string pathOf(const Material& material);
//   };
//
// and the steps (null, else a path, else load; write the path back) are the same for all.
template <class R>
struct ResourceTraits;

// The path in data, or isNull; an error when data is neither (or null where not allowed).
std::string readResourcePath(const Json& data, const char* expects, bool nullable,
                             std::string& path, bool& isNull);

template <class R>
requires requires {
    ResourceTraits<R>::kExpects;
}
struct FieldCodec<std::shared_ptr<const R>> {
    static std::string read(const Json& data, std::shared_ptr<const R>& out, LoadContext&) {
        using Traits = ResourceTraits<R>;
        std::string path;
        bool isNull = false;
        if (std::string error =
                readResourcePath(data, Traits::kExpects, Traits::kNullable, path, isNull);
            !error.empty()) {
            return error;
        }
        if (isNull) {
            out = nullptr;
            return {};
        }
        std::string error;
        std::shared_ptr<const R> loaded = Traits::load(path, error);
        if (!loaded) {
            return error;
        }
        out = std::move(loaded);
        return {};
    }
    static void write(const std::shared_ptr<const R>& resource, Json& out) {
        if (resource) {
            json::set(out, std::string_view(ResourceTraits<R>::pathOf(*resource)));
        } else {
            json::setNull(out);
        }
    }
};

}  // namespace engine
