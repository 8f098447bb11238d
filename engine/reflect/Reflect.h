#pragma once

#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Declares a component type for scene data, first thing in its class body:
//
//   class SceneChange : public engine::Behaviour {
//       ENGINE_COMPONENT(SceneChange);
//   public:
//       std::string _sceneName;
//       ...
//
// It gives the type its data name (the class name) and declares describe(), which the type's .cpp
// defines with ENGINE_FIELD, ENGINE_METHOD and require<>() (see engine/reflect/TypeBuilder.h).
// What follows the macro is public until another access label.
#define ENGINE_COMPONENT(Type)                           \
public:                                                  \
    static constexpr std::string_view kTypeName = #Type; \
    static void describe(::engine::TypeBuilder<Type>& t)
