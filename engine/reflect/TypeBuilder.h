#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

// One field of a component type as scene data names it.
struct FieldInfo {
    std::string name;
    // Sets the field from data; returns an error message, or an empty string when it fits.
    std::function<std::string(Component&, const Json&, LoadContext&)> read;
    std::function<void(const Component&, Json&)> write;
    // A scene that holds the component must give the field a value (see TypeBuilder::required).
    bool required = false;
};

// A method that scene data may bind to (button events, animation events).
struct MethodInfo {
    std::string name;
    bool takesString = false;
    std::function<void(Component&, const std::string&)> invoke;
};

// A component the type needs on its own object; the loader refuses an object without it.
struct RequiredSibling {
    std::string name;
    bool (*present)(const GameObject&);
};

// What the engine knows of one component type: how to make it, its fields and bindable methods.
class ComponentType {
public:
    ComponentType(std::string name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> make)
        : name_(std::move(name)), type_(type), make_(std::move(make)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> create() const { return make_(); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;
    const MethodInfo* method(std::string_view name) const;
    const std::vector<RequiredSibling>& required() const { return required_; }
    // The first required sibling missing from object, or null when all are there.
    const RequiredSibling* missingSibling(const GameObject& object) const;

    void addField(FieldInfo field) { fields_.push_back(std::move(field)); }
    void requireLastField() { fields_.back().required = true; }
    void addMethod(MethodInfo method) { methods_.push_back(std::move(method)); }
    void addRequired(RequiredSibling sibling) { required_.push_back(std::move(sibling)); }

private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> make_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<RequiredSibling> required_;
};

// The data name of a member: its name without a trailing underscore ("duration_" is "duration").
std::string fieldName(std::string_view member);

// Declares the fields, methods and required siblings of T, once, in T::describe(TypeBuilder<T>&).
// Write fields with ENGINE_FIELD, which names the member once:
//
//   void SceneChange::describe(engine::TypeBuilder<SceneChange>& t) {
//       ENGINE_FIELD(t, _sceneName);
//       ENGINE_FIELD(t, speed_, checkPositive);   // data name "speed", value checked on load
//       ENGINE_METHOD(t, LoadLevel);
//       t.require<engine::Rigidbody>();
//   }
template <class T>
class TypeBuilder {
public:
    using Type = T;

    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class M, class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& field(std::string name, M Owner::*member) {
        type_.addField({std::move(name),
                        [member](Component& c, const Json& data, LoadContext& context) {
                            return FieldCodec<M>::read(data, static_cast<T&>(c).*member, context);
                        },
                        [member](const Component& c, Json& out) {
                            FieldCodec<M>::write(static_cast<const T&>(c).*member, out);
                        }});
        return *this;
    }

    // A field whose value must also pass check, which returns why a value cannot be used (or an
    // empty string), so that such data is a load error rather than a fault found later.
    template <class M, class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& field(std::string name, M Owner::*member,
                                                            std::string (*check)(const M&)) {
        type_.addField({std::move(name),
                        [member, check](Component& c, const Json& data, LoadContext& context) {
                            M value{};
                            std::string error = FieldCodec<M>::read(data, value, context);
                            if (error.empty()) {
                                error = check(value);
                            }
                            if (error.empty()) {
                                static_cast<T&>(c).*member = std::move(value);
                            }
                            return error;
                        },
                        [member](const Component& c, Json& out) {
                            FieldCodec<M>::write(static_cast<const T&>(c).*member, out);
                        }});
        return *this;
    }

    template <class Owner>
    requires std::is_base_of_v<Owner, T> TypeBuilder& method(std::string name,
                                                             void (Owner::*fn)()) {
        type_.addMethod({std::move(name), false,
                         [fn](Component& c, const std::string&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class Owner, class Arg>
    requires std::is_base_of_v<Owner, T> && std::is_convertible_v<const std::string&, Arg>
        TypeBuilder& method(std::string name, void (Owner::*fn)(Arg)) {
        type_.addMethod({std::move(name), true, [fn](Component& c, const std::string& arg) {
                             (static_cast<T&>(c).*fn)(arg);
                         }});
        return *this;
    }

    // The field described last must hold a value (not null, not empty) in every scene that holds
    // the component: a scene leaving it unset does not load. A template on its own may leave it
    // to the scenes that place it.
    TypeBuilder& required() {
        type_.requireLastField();
        return *this;
    }

    // S must sit on the same object as T: a scene or template placing T without it does not load.
    template <class S>
    requires std::is_base_of_v<Component, S> TypeBuilder& require() {
        type_.addRequired({std::string(S::kTypeName), [](const GameObject& object) {
                               return object.getComponent<S>() != nullptr;
                           }});
        return *this;
    }

private:
    ComponentType& type_;
};

}  // namespace engine

// A field of the described type, named in data after the member (less a trailing underscore);
// an optional third argument is a check (see TypeBuilder::field).
#define ENGINE_FIELD(builder, member, ...) \
    (builder).field(                       \
        ::engine::fieldName(#member),      \
        &std::remove_reference_t<decltype(builder)>::Type::member __VA_OPT__(, ) __VA_ARGS__)

// A method scene data may bind to (no argument, or one text), named after the method.
#define ENGINE_METHOD(builder, fn) \
    (builder).method(#fn, &std::remove_reference_t<decltype(builder)>::Type::fn)
