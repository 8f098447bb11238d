#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/FieldCodec.h"

#include "game/tilemap/GeneratorParametr.h"

// Scene data names the generator's levels and switches ("VeryHigh", "Enabled"); their numbers
// (0..6, 0..1) are read too.
namespace game {

template <class E, std::optional<E> (*Named)(std::string_view), std::string_view (*Name)(E),
          std::string_view (*AllNames)(), int kLargest>
struct NamedEnumCodec {
    static std::string read(const engine::Json& data, E& out, engine::LoadContext&) {
        if (data.is_string()) {
            if (const std::optional<E> named = Named(data.get<std::string>())) {
                out = *named;
                return {};
            }
        } else if (data.is_number_integer() && data.get<long long>() >= 0 &&
                   data.get<long long>() <= kLargest) {
            out = static_cast<E>(data.get<int>());
            return {};
        }
        return "expects one of " + std::string(AllNames());
    }
    static engine::Json write(E value) { return std::string(Name(value)); }
};

}  // namespace game

namespace engine {

template <>
struct FieldCodec<game::GeneratorParametr>
    : game::NamedEnumCodec<game::GeneratorParametr, game::parameterNamed, game::parameterName,
                           game::parameterNames, 6> {};

template <>
struct FieldCodec<game::EnableDisable>
    : game::NamedEnumCodec<game::EnableDisable, game::switchNamed, game::switchName,
                           game::switchNames, 1> {};

}  // namespace engine
