#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflect/TypeBuilder.h"

namespace engine {

template <class T>
concept Describable = requires(TypeBuilder<T>& builder) {
    T::describe(builder);
};

// Every component type that scene data may name. Each engine context adds the types it needs as
// it starts; a type, once added, stays (types belong to the program, not to a run).
class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    // A type declared with ENGINE_COMPONENT, under its class name.
    template <class T>
    void add() {
        add<T>(std::string(T::kTypeName));
    }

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
    const ComponentType* typeOf(const Component& component) const {
        return find(typeid(component));
    }

private:
    void insert(std::unique_ptr<ComponentType> type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, const ComponentType*> byType_;
};

}  // namespace engine
