#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/scene/Component.h"

namespace engine {

using Json = nlohmann::json;
class LoadContext;

// One field of a component type as scene data names it.
struct FieldInfo {
    std::string name;
    // Sets the field from data; returns an error message, or an empty string when it fits.
    std::function<std::string(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;
};

// A method that scene data may bind to (button events, animation events).
struct MethodInfo {
    std::string name;
    bool takesString = false;
    std::function<void(Component&, const std::string&)> invoke;
};

// What the engine knows of one component type: how to make it, its fields and bindable methods.
class ComponentType {
public:
    ComponentType(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> make)
        : name_(std::move(name)), type_(type), make_(std::move(make)) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> create() const { return make_(); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;
    const MethodInfo* method(std::string_view name) const;

    void addField(FieldInfo field) { fields_.push_back(std::move(field)); }
    void addMethod(MethodInfo method) { methods_.push_back(std::move(method)); }

private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> make_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

// Declares the fields and methods of T, once, in T's static describe(TypeBuilder<T>&).
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class M, class Owner>
        requires std::is_base_of_v<Owner, T>
    TypeBuilder& field(std::string name, M Owner::*member) {
        type_.addField({std::move(name),
                        [member](Component& c, const Json& data, LoadContext& context) {
                            return FieldCodec<M>::read(data, static_cast<T&>(c).*member, context);
                        },
                        [member](const Component& c) {
                            return FieldCodec<M>::write(static_cast<const T&>(c).*member);
                        }});
        return *this;
    }

    // A field whose value must also pass check, which returns why a value cannot be used (or an
    // empty string), so that such data is a load error rather than a fault found later.
    template <class M, class Owner>
        requires std::is_base_of_v<Owner, T>
    TypeBuilder& field(std::string name, M Owner::*member, std::string (*check)(const M&)) {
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
                        [member](const Component& c) {
                            return FieldCodec<M>::write(static_cast<const T&>(c).*member);
                        }});
        return *this;
    }

    template <class Owner>
        requires std::is_base_of_v<Owner, T>
    TypeBuilder& method(std::string name, void (Owner::*fn)()) {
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

private:
    ComponentType& type_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& builder) { T::describe(builder); };

// Every component type that scene data may name. Types are added once at start-up.
class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    template <class T>
    void add(std::string name) {
        auto type = std::make_unique<ComponentType>(name, std::type_index(typeid(T)),
                                                    [] { return std::make_unique<T>(); });
        if constexpr (Describable<T>) {
            TypeBuilder<T> builder(*type);
            T::describe(builder);
        }
        insert(std::move(type));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    const ComponentType* typeOf(const Component& component) const { return find(typeid(component)); }

private:
    void insert(std::unique_ptr<ComponentType> type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, const ComponentType*> byType_;
};

}  // namespace engine
